/*
 * Turns the router entries of the settings file into the access data for a connection, decoding
 * their Windows-1252 text first.
 */
#include "settings/net/router_settings.hpp"

#include "data/codepage.hpp"
#include "settings/settings_keys.hpp"

namespace brisomat {
namespace {

QString Text(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

} // namespace

TRouterZugang RouterZugangLesen(const TIniDatei& ini) {
    TRouterZugang zugang;
    zugang.Adresse = RouterAdresse(Text(ini.ReadString(Einstellung::Router)),
                                   ini.ReadBool(Einstellung::RouterHttps), &zugang.PortOhneTls);
    zugang.Benutzer = Text(ini.ReadString(Einstellung::RouterBenutzer));
    zugang.Fingerabdruck = FingerabdruckNormal(ini.ReadString(Einstellung::RouterZertifikat));
    return zugang;
}

QString RouterRechner(const TIniDatei& ini) {
    // Only the host is wanted here, so the HTTPS setting is not read and false is passed in its
    // place.
    return RouterAdresse(Text(ini.ReadString(Einstellung::Router)), false).host();
}

} // namespace brisomat
