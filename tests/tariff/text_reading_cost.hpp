// The cost functions as they read the tariff texts on every call, before the texts were
// compiled: the reference the compiled costs must equal.
#pragma once

#include "data/clock.hpp"
#include "data/model.hpp"

#include <string>

namespace brisomat::textlesend {

double Minutenpreis(const std::string& band, int stunde);
double TaktKosten(int sekunden, const std::string& takt, double preis);
double KostenInland(const std::string& zeit, const TParameter& par, const TAnbieterDaten& rec,
                    const IUhr& uhr);
std::string ZonenTarif(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
                       int festnetzAnzahl);
double KostenAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                     const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr);
double KostenStunde(const TAnbieterDaten& rec, const TParameter& par);

} // namespace brisomat::textlesend
