/*
 * Turns the evaluation list into report lines in the format asked for and saves them as one file.
 * AuswertungSchreiben picks the writer. The writers that read the list let Bloecke cut it into
 * blocks by the first character of its lines, then turn hour and result lines into output, reading
 * a result with TarifzeileLesen. The HTML table picks results by rank, so Stunden first groups a
 * block's results by hour; the standard text and the HTML lists go through the block's lines in
 * order. Line ends are added only in AuswertungSpeichern, which takes the finished lines in a
 * separate call.
 */
#include "report/report_formats.hpp"

#include "data/convert.hpp"
#include "data/files.hpp"
#include "data/text.hpp"

#include <cstring>

namespace brisomat {
namespace {

// Added after each line in AuswertungSpeichern, so the writers must return lines without an end of
// their own.
constexpr const char* ZeilenEnde = "\r\n";
constexpr std::size_t LinieLang = 65;
constexpr std::size_t LinieStunde = 15;
// Widths of the first three columns of a TXT01 result line. With the two blanks from TxtErgebnis,
// Takt starts after 17 + 9 + 1 + 8 + 1 = 36 characters, as long as no field is wider than its
// column.
constexpr int BreiteName = 17;
constexpr int BreiteVorwahl = 9;
constexpr int BreiteKosten = 8;
constexpr int KostenStellen = 3;

// The umlauts are Windows-1252 bytes. The literal is split after \xE4 because a hex escape takes
// in all hex digits that follow, and the "c" of "chsdauer" is one. \xFC before "n" needs no split,
// but in the next constant \xFC stands before a "c" and does.
constexpr const char* TextKopf = "Die g\xFCnstigsten Anbieter bei einer Gespr\xE4" "chsdauer von ";
constexpr const char* TextBeruecksichtigung =
    "unter Ber\xFC" "cksichtigung der ausgew\xE4hlten Telefongesellschaften!";
constexpr const char* TextOhneGewaehr = "Alle Angaben ohne Gew\xE4hr!";
constexpr const char* TextNichtEingebaut = "Noch nicht eingebaut!";
constexpr const char* TextDurch = "Tarifauswertung durch ";
constexpr const char* TextTarifdaten = "Die Tarifdaten sind vom ";

constexpr const char* HtmlSchriftKlasse = "arial3";
constexpr const char* HtmlSchriftArt = "Arial,Helvetica";
// The file is Windows-1252: browsers must not guess.
constexpr const char* HtmlZeichensatz =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
// Holds the opening tag only; whoever uses it must append the closing one.
constexpr const char* HtmlZelle = "<td width=\"100\" align=\"center\" height=\"38\">";

using TZeilen = std::vector<std::string>;

// A block of the evaluation list: its label, its day type and its hour and result lines.
struct TBlock {
    // The start line without its marker; the writers pass it through Bereichsname before showing
    // it.
    std::string Label;
    // Stays empty when no day-type line directly follows the start line.
    std::string Tag;
    // Hour lines keep their marker here, because Stunden and the block writers still tell them
    // from results by it.
    TZeilen Zeilen;
};

// One hour of a block: its heading's hour and its result lines.
struct TStunde {
    std::string Stunde;
    // Result lines as they stand in the list and in its order, so index 0 is rank 1.
    TZeilen Ergebnisse;
};

// An empty line yields '\0', so callers can compare the marker without checking the length first.
char Kennung(const std::string& zeile) {
    return zeile.empty() ? '\0' : zeile[0];
}

// Blocks start at "*" lines; the day-type line follows the start line. Lines before the
// first block are skipped.
std::vector<TBlock> Bloecke(const TAuswertungsliste& liste) {
    std::vector<TBlock> bloecke;
    // Entry 0 is not part of a block: HtmlStandard reads it as the number of ranks. Starting at 1
    // also makes an empty list give no blocks.
    for (std::size_t i = 1; i < liste.size(); ++i) {
        if (Kennung(liste[i]) == KennungBlock) {
            bloecke.push_back({liste[i].substr(1), {}, {}});
            // A foreign block without hours has no day-type line either.
            if (i + 1 < liste.size() && Kennung(liste[i + 1]) == KennungTagesart)
                bloecke.back().Tag = liste[++i].substr(1);
        } else if (!bloecke.empty()) {
            bloecke.back().Zeilen.push_back(liste[i]);
        }
    }
    return bloecke;
}

// Results before the first hour line are dropped, as they have no hour to belong to. An hour
// without results stays in with an empty list and so keeps its column in the table.
std::vector<TStunde> Stunden(const TBlock& block) {
    std::vector<TStunde> stunden;
    for (const std::string& zeile : block.Zeilen) {
        if (Kennung(zeile) == KennungStunde)
            stunden.push_back({zeile.substr(1), {}});
        else if (!stunden.empty())
            stunden.back().Ergebnisse.push_back(zeile);
    }
    return stunden;
}

// "10:01 Minuten" below an hour, "1:05,30 Minuten" from one hour on.
std::string DauerText(int sekunden) {
    // 601 seconds are 0 hours, 10 minutes and 1 second and take the short form; 3930 seconds are 1
    // hour, 5 minutes and 30 seconds and take the long one. The hour is compared as text, so it
    // must arrive as a plain "0", not padded.
    const TDauerTexte t = SekundenZerlegen(sekunden);
    const std::string ms = Zweistellig(t.Minuten);
    const std::string ss = Zweistellig(t.Sekunden);
    if (t.Stunden == "0")
        return ms + ":" + ss + " Minuten";
    return t.Stunden + ":" + ms + "," + ss + " Minuten";
}

// "yyyymmdd" as "dd.mm.yyyy"; any other text as it stands.
std::string DatumText(const std::string& datenstand) {
    // Checks only for eight digits, not for a real date: "20240315" becomes "15.03.2024", but
    // "99999999" would become "99.99.9999".
    if (datenstand.size() != 8 ||
        datenstand.find_first_not_of("0123456789") != std::string::npos)
        return datenstand;
    return datenstand.substr(6, 2) + "." + datenstand.substr(4, 2) + "." + datenstand.substr(0, 4);
}

// The standard text and both HTML formats show costs through this function, so a change to
// KostenStellen reaches all of them.
std::string KostenText(const TTarifzeile& t) {
    return FormatBetrag(static_cast<double>(t.Kosten), KostenStellen);
}

std::string Stundentitel(const std::string& stunde) {
    return "Ab " + stunde + " Uhr";
}

// Texts from the data file and the settings cannot break the page.
std::string Html(const std::string& text) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    // Each source character is looked at once, so the "&" of an inserted entity is not escaped
    // again. The double quote is included because HtmlFusszeile puts the homepage into a quoted
    // attribute. Other bytes, umlauts among them, pass unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': ergebnis += "&amp;"; break;
        case '<': ergebnis += "&lt;"; break;
        case '>': ergebnis += "&gt;"; break;
        case '"': ergebnis += "&quot;"; break;
        default: ergebnis += c;
        }
    }
    return ergebnis;
}

// The text may hold markup, and callers pass bold and break tags in it. Provider names, prefixes
// and Takt must therefore go through Html before they are put into it.
std::string Schrift(int groesse, const std::string& text) {
    return HTMLFontTag({HtmlSchriftKlasse, HtmlSchriftArt, std::to_string(groesse)}, text);
}

// ---- TXT01 ----

// The name is filled with dots to its column; a name as wide as the column or wider is
// followed by one blank instead, so it does not run into the network prefix.
std::string TxtName(const std::string& name) {
    // The limit is 17: a name of 16 characters gets one dot, a name of 17 gets a blank and moves
    // the rest of its line one place to the right.
    return name.size() >= static_cast<std::size_t>(BreiteName) ? name + " " : Auffuellen(name, BreiteName, ".");
}

std::string TxtErgebnis(const std::string& zeile) {
    const TTarifzeile t = TarifzeileLesen(zeile);
    return TxtName(t.Name) + Auffuellen(t.Netzvorwahl, BreiteVorwahl, " ") +
           " " + Auffuellen(KostenText(t), BreiteKosten, " ") + " " + t.Takt;
}

void TxtBlock(TZeilen& z, const TBlock& block) {
    // The day type is written even when it is empty, so each block opens with four lines and its
    // area name is the fourth.
    z.insert(z.end(), {"", "", block.Tag, Bereichsname(block.Label)});
    for (const std::string& zeile : block.Zeilen) {
        if (Kennung(zeile) == KennungStunde)
            z.insert(z.end(), {"", Stundentitel(zeile.substr(1)), std::string(LinieStunde, '-')});
        else
            z.push_back(TxtErgebnis(zeile));
    }
}

TZeilen TxtStandard(const TAuswertungsliste& liste, const std::string& dauer,
                    const TBerichtsangaben& a) {
    TZeilen z{TextKopf + dauer, TextBeruecksichtigung, std::string(LinieLang, '-')};
    for (const TBlock& block : Bloecke(liste))
        TxtBlock(z, block);
    // The footer follows the last block, and is written for a list without blocks too.
    z.insert(z.end(), {"", std::string(LinieLang, '_'),
                       "Tarifauswertung durch Brisomat Version " + a.Version + "!",
                       TextTarifdaten + DatumText(a.Datenstand) + ".", TextOhneGewaehr,
                       a.Fuss.Herausgeberhinweis});
    return z;
}

TZeilen TxtKurz() {
    return {std::string(LinieLang, '_'), "", TextNichtEingebaut, "", std::string(LinieLang, '_')};
}

// ---- both HTML formats ----

TZeilen HtmlKopf(int groesse, const std::string& dauer) {
    return {"<html>",
            "<head>",
            HtmlZeichensatz,
            "<title>Tarifauswertung</title>",
            "</head>",
            "<body>",
            "<small>" + Schrift(3, "<b>Tarifauswertung</b><br>") + "</small>",
            Schrift(groesse, TextKopf + dauer + "<br>" + " " + TextBeruecksichtigung),
            "<br>"};
}

std::string HtmlFusszeile(const TBerichtsangaben& a) {
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +. The homepage, data date and notice come from outside the code and are escaped.
    return std::string(TextDurch) + "<a href=\"" + Html(a.Fuss.Homepage) + "\">" +
           "Brisomat Version " + a.Version + "!</a><br>" + TextTarifdaten +
           Html(DatumText(a.Datenstand)) + "." + "<br><b>" + TextOhneGewaehr + " " +
           Html(a.Fuss.Herausgeberhinweis) + "</b>";
}

void HtmlSchluss(TZeilen& z, const TBerichtsangaben& a) {
    z.insert(z.end(), {"</table>", "<br>", "<br>", HtmlFusszeile(a), "</body>", "</html>"});
}

// ---- HTML01: one table per block, a column per hour, a row per rank ----

std::string HtmlAnbieterzelle(const TZeilen& ergebnisse, int rang) {
    // Ranks count from 1. With two results and rank 3, 3 > 2 gives an empty cell, which keeps the
    // cells of later hours under their own headings. The check also guards the index rang - 1
    // below, so a rank under 1 must not be passed.
    if (rang > static_cast<int>(ergebnisse.size()))
        return HtmlZelle + Schrift(1, "") + "</td>";
    const TTarifzeile t = TarifzeileLesen(ergebnisse[static_cast<std::size_t>(rang - 1)]);
    return HtmlZelle +
           Schrift(1, "<b>" + Html(t.Name) + "</b>" + "<br>" + Html(t.Netzvorwahl) + "<br>" +
                          KostenText(t) + "<br>" + Html(t.Takt)) +
           "</td>";
}

void HtmlTabelle(TZeilen& z, const TBlock& block, int anzahl) {
    const std::vector<TStunde> stunden = Stunden(block);
    // The day-type cell spans two rows, the area title and the hour headings. That is why the
    // heading row below starts directly with the first hour, while each rank row brings its own
    // first cell.
    z.insert(z.end(),
             {"<br>", "<table border=\"1\" width=\"600\">", "<tr>",
              "<td width=\"65\" rowspan=\"2\" height=\"76\" align=\"center\"><strong>" +
                  block.Tag + "</strong></td>",
              "<td width=\"521\" colspan=\"14\" height=\"32\"><p align=\"center\"><strong>" +
                  Html(Bereichsname(block.Label)) + "</strong></td>",
              "</tr>", "<tr>"});
    for (const TStunde& s : stunden)
        z.push_back("<td align=\"center\" height=\"38\">" + Schrift(1, Stundentitel(s.Stunde)) +
                    "</td>");
    z.push_back("</tr>");
    // Rank r of hour j is the r-th result under hour j's heading, whatever the other
    // hours hold.
    for (int rang = 1; rang <= anzahl; ++rang) {
        z.push_back("<tr>");
        z.push_back(HtmlZelle + Schrift(1, "<b>" + std::to_string(rang) + ". Anbieter</b><br>") +
                    "</td>");
        // Goes through the same vector as the headings, so cell and heading order cannot differ.
        for (const TStunde& s : stunden)
            z.push_back(HtmlAnbieterzelle(s.Ergebnisse, rang));
        z.push_back("</tr>");
    }
}

TZeilen HtmlStandard(const TAuswertungsliste& liste, const std::string& dauer,
                     const TBerichtsangaben& a) {
    TZeilen z = HtmlKopf(1, dauer);
    // The number of rank rows for all tables comes from the list's first entry, not from the
    // results: with 3 there, an hour holding five results shows its first three. An empty list
    // gives 0.
    const int anzahl = liste.empty() ? 0 : StrToInt(liste[0]);
    for (const TBlock& block : Bloecke(liste))
        HtmlTabelle(z, block, anzahl);
    HtmlSchluss(z, a);
    return z;
}

// ---- HTML02: one coloured list per block ----

void HtmlListe(TZeilen& z, const TBlock& block) {
    z.insert(z.end(), {"<br>", "<table border=\"0\" width=\"500\">",
                       "<tr align=\"center\" rowspan=\"3\" bgcolor=\"#82acff\"><td>" +
                           Schrift(2, Html(Bereichsname(block.Label))) + "</td>",
                       "</tr>"});
    // Unlike the table, this form has no rank limit and does not group by hour: all result lines
    // of the block appear, in list order. The day type is not shown.
    for (const std::string& zeile : block.Zeilen) {
        if (Kennung(zeile) == KennungStunde) {
            z.push_back("<tr align=\"center\" bgcolor=\"#e6ee11\">");
            z.push_back("<td>" + Stundentitel(zeile.substr(1)) + "</td>");
            continue;
        }
        // Hour rows have one cell, result rows three: prefix, name and cost. Takt is read but not
        // shown.
        const TTarifzeile t = TarifzeileLesen(zeile);
        z.push_back("<tr align=\"center\" bgcolor=\"#e6eeff\"><td><b>" + Html(t.Netzvorwahl) +
                    "</b></td>" + "<td>" + Html(t.Name) + "</td>" + "<td>" + KostenText(t) +
                    "</td>");
    }
}

TZeilen HtmlUebersicht(const TAuswertungsliste& liste, const std::string& dauer,
                       const TBerichtsangaben& a) {
    TZeilen z = HtmlKopf(2, dauer);
    for (const TBlock& block : Bloecke(liste))
        HtmlListe(z, block);
    HtmlSchluss(z, a);
    return z;
}

} // namespace

// The format is compared by content and exactly, so "txt01" finds no writer and gives nullopt. The
// duration text is made once, up front, for the formats that show it.
std::optional<std::vector<std::string>> AuswertungSchreiben(const TAuswertungsliste& liste,
                                                            const TParameter& par,
                                                            const std::string& format,
                                                            const TBerichtsangaben& angaben) {
    const std::string dauer = DauerText(par.Dauer);
    if (format == FormatTxtStandard)
        return TxtStandard(liste, dauer, angaben);
    if (format == FormatTxtKurz)
        return TxtKurz();
    if (format == FormatHtmlStandard)
        return HtmlStandard(liste, dauer, angaben);
    if (format == FormatHtmlUebersicht)
        return HtmlUebersicht(liste, dauer, angaben);
    return std::nullopt;
}

bool AuswertungSpeichern(const std::string& pfad, const std::vector<std::string>& zeilen,
                         std::string& grund) {
    // Refused before anything is put together, with a reason worded to fit into
    // MeldungNichtGeschrieben.
    if (pfad.empty()) {
        grund = "Es ist kein Dateiname angegeben";
        return false;
    }
    // The whole content is built in memory and handed over in one call, so DateiErsetzen gets the
    // complete report or is not called at all. It also fills in the reason on failure.
    std::string inhalt;
    for (const std::string& zeile : zeilen)
        inhalt += zeile + ZeilenEnde;
    return DateiErsetzen(pfad, inhalt, grund);
}

// Adds the closing full stop itself, so a reason must come without one, as "Es ist kein Dateiname
// angegeben" does.
std::string MeldungNichtGeschrieben(const std::string& name, const std::string& grund) {
    return "Die Auswertung konnte nicht in die Datei \"" + name + "\" geschrieben werden: " +
           grund + ".";
}

} // namespace brisomat
