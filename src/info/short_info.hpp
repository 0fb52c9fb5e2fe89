// The text of the short information about one provider: one line per item, as the
// dialog's text field and `brisomat-cli info` show it. Texts are Windows-1252 bytes.
#pragma once

#include "data/model.hpp"

#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* TextAnmeldungNoetig = "ist erforderlich!";
inline constexpr const char* TextAnmeldungUnnoetig = "ist nicht erforderlich!";

// Name, home page, network prefix, hotline, registration, the kinds of service that
// apply, an empty line and the notes (also when they are empty).
std::vector<std::string> KurzinfoFestnetz(const TAnbieterDaten& d);

// Name, home page, dial-in number, registration, user name, password, an empty line, the
// charge per dial-in, the base fee or minimum use, the free hours and the notes. A base
// fee other than "0" whose fee or hours part is no decimal number raises EConvertError.
std::vector<std::string> KurzinfoInternet(const TAnbieterDaten& d);

// The one matching the record's kind.
std::vector<std::string> Kurzinfo(const TAnbieterDaten& d);

// The captions of the labels beside the text, top to bottom (Label1, lblHomepage, Label2
// to Label5, Label7).
std::vector<std::string> KurzinfoBeschriftungen(bool internet);

} // namespace brisomat
