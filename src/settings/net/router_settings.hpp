// The router path's settings as the router client takes them.
#pragma once

#include "dialing/net/router_client.hpp"
#include "settings/ini_file.hpp"

#include <QString>

namespace brisomat {

// Address, HTTPS, user and the trusted certificate; the password is not in the settings.
TRouterZugang RouterZugangLesen(const TIniDatei& ini);
// The router's host name or address, for the call monitor.
QString RouterRechner(const TIniDatei& ini);

} // namespace brisomat
