/*
 * Opens only what HomepageAdresse returns; without a result the user sees the given text in a
 * notice. StrictMode parses the address without correcting it.
 */
#include "controls/open_homepage.hpp"

#include "controls/qt_text.hpp"
#include "ratetable/homepage.hpp"

namespace brisomat {

void HomepageOeffnen(IDialoge& dialoge, QWidget* eltern, const std::string& homepage) {
    const auto adresse = HomepageAdresse(homepage);
    if (!adresse) {
        dialoge.Hinweis(eltern, ZuQString(MeldungHomepageAbgelehnt + homepage));
        return;
    }
    dialoge.UrlOeffnen(QUrl(ZuQString(*adresse), QUrl::StrictMode));
}

} // namespace brisomat
