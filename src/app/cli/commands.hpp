// The commands of brisomat-cli, one function each (arguments after the command name).
#pragma once

#include "app/cli/cli.hpp"

namespace brisomat {
class TZbStreams;
}

namespace brisomat::cli {

int BefehlProviders(TKontext& kontext, TArgumente& argumente);
int BefehlTable(TKontext& kontext, TArgumente& argumente);
int BefehlPack(TKontext& kontext, TArgumente& argumente);
int BefehlUnpack(TKontext& kontext, TArgumente& argumente);
int BefehlScramble(TKontext& kontext, TArgumente& argumente);
int BefehlUnscramble(TKontext& kontext, TArgumente& argumente);
int BefehlLzhEncode(TKontext& kontext, TArgumente& argumente);
int BefehlLzhDecode(TKontext& kontext, TArgumente& argumente);
int BefehlCost(TKontext& kontext, TArgumente& argumente);
int BefehlReport(TKontext& kontext, TArgumente& argumente);
int BefehlZone(TKontext& kontext, TArgumente& argumente);
int BefehlDialString(TKontext& kontext, TArgumente& argumente);
int BefehlInfo(TKontext& kontext, TArgumente& argumente);
int BefehlCheckUpdate(TKontext& kontext, TArgumente& argumente);
int BefehlCharges(TKontext& kontext, TArgumente& argumente);
int BefehlBreakeven(TKontext& kontext, TArgumente& argumente);
int BefehlHours(TKontext& kontext, TArgumente& argumente);
int BefehlChart(TKontext& kontext, TArgumente& argumente);
int BefehlRouterCheck(TKontext& kontext, TArgumente& argumente);
int BefehlRouterDial(TKontext& kontext, TArgumente& argumente);
int BefehlRouterHangup(TKontext& kontext, TArgumente& argumente);
int BefehlRouterMonitor(TKontext& kontext, TArgumente& argumente);
int BefehlVerify(TKontext& kontext, TArgumente& argumente);
int BefehlUpdateFile(TKontext& kontext, TArgumente& argumente);
int BefehlLog(TKontext& kontext, TArgumente& argumente);
int BefehlSavings(TKontext& kontext, TArgumente& argumente);

// Runs the checks against a read data container and prints the report as verify does
// (malformed lines on standard error); true when every case passed. A text without any
// case fails with "no checks".
bool PruefungenBestehen(TKontext& kontext, const std::string& pruefText,
                        const TZbStreams& daten);

} // namespace brisomat::cli
