// The call log as a CSV file for German spreadsheets: UTF-8 with a byte order mark, fields
// separated by ";", records ended by CR LF, amounts with a decimal comma; a field holding
// ";", a double quote, CR or LF is quoted, its quotes doubled (RFC 4180).
#pragma once

#include "calllog/call_record.hpp"

#include <string>
#include <vector>

namespace brisomat {

// The header line and one record per call, in the given order; the file's bytes.
std::string AnrufeAlsCsv(const std::vector<TAnruf>& anrufe);

// An amount in millionths as "0,123400".
std::string BetragMitKomma(std::int64_t mikro);

} // namespace brisomat
