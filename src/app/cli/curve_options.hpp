// The options the cost-curve commands share: the zone or country, the day type, the start
// time, the longest call and the providers compared.
#pragma once

#include "app/cli/cli.hpp"
#include "curves/cost_curve.hpp"

#include <string>
#include <vector>

namespace brisomat::cli {

// --internet, --zone N | --country NAME, --day 0|1|2 and, with `mitZeit`, --time H:MM:SS.
// The country is looked up in the loaded data.
TVerlaufsAnfrage VerlaufsAnfrageArgument(TKontext& kontext, TArgumente& argumente, bool mitZeit);
// --max S: 1 to 14400 seconds, 3600 when left out.
int MaxArgument(TArgumente& argumente);
// --select as for `table`, on the list in use: the indexes selected, in list order.
std::vector<int> AuswahlIndizes(TKontext& kontext, const TVerlaufsAnfrage& anfrage,
                                const std::string& auswahl);
// The names of some providers of the list in use, joined by ", ".
std::string Namen(const TDatenbestand& daten, const TVerlaufsAnfrage& anfrage,
                  const std::vector<int>& anbieter);
// Each message on standard error, "brisomat-cli: " first.
void FehlerMelden(TKontext& kontext, const std::vector<std::string>& fehler);

} // namespace brisomat::cli
