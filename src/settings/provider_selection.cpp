/*
 * Builds the dialog's selectable lists from the providers, changes their selections by rule and
 * filter, and carries the result back into the Aktiv flags. The rules alter only the entries'
 * Ausgewaehlt; Aktiv changes when AuswahlUebernehmen runs. Entries find their provider by
 * position, so every step after the building needs the same provider list in unchanged order.
 */
#include "settings/provider_selection.hpp"

#include <algorithm>

namespace brisomat {
namespace {

constexpr int MinutentaktZeile = 4; // Tarifindex of "Mobil Vodafone"
constexpr int LaengsterTaktSchritt = 60;

// Windows-1252 letters fold like ASCII: À..Þ (except ×) to à..þ, Š Œ Ž to š œ ž.
unsigned char Klein(char c) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and miss
    // the ranges below.
    const auto b = static_cast<unsigned char>(c);
    // Upper and lower case lie 0x20 apart here: Ä 0xC4 becomes ä 0xE4. Without the exception, ×
    // (0xD7) would turn into ÷ (0xF7).
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<unsigned char>(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E)
        return static_cast<unsigned char>(b + 0x10);
    return b;
}

// Compares folded byte values, not dictionary order: Ä folds to 0xE4 and so sorts after z (0x7A).
bool VorOhneFall(const TListenEintrag& a, const TListenEintrag& b) {
    return std::lexicographical_compare(a.Text.begin(), a.Text.end(), b.Text.begin(), b.Text.end(),
                                        [](char x, char y) { return Klein(x) < Klein(y); });
}

void Sortieren(TAuswahlListe& liste) {
    // The sort must be stable, since names that differ only in case count as equal and are to stay
    // in provider order.
    std::stable_sort(liste.begin(), liste.end(), VorOhneFall);
}

void AlleSetzen(TAuswahlListe& liste, bool ausgewaehlt) {
    for (TListenEintrag& e : liste)
        e.Ausgewaehlt = ausgewaehlt;
}

// One step "a" or "b" of a billing code: a whole number from 1 to 60, leading zeros
// allowed ("060" is 60) as the cost calculation reads it.
bool TaktSchrittGueltig(const std::string& text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // "060" becomes "60". For "000" the search finds nothing, min gives the text's length and the
    // rest is empty, so a step of zero is refused. The limit of two digits also keeps std::stoi
    // from overflowing on long input.
    const std::string ziffern = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (ziffern.empty() || ziffern.size() > 2)
        return false;
    return std::stoi(ziffern) <= LaengsterTaktSchritt;
}

// A call-by-call entry that a rule would select: out when it needs registration and the
// rule excludes that, or when the 0190 filter is on and it dials through 0190.
bool CallbycallAuswahl(const TAnbieterDaten& a, bool auswaehlen, TFestnetzFilter filter,
                       bool anmeldungAus) {
    if (anmeldungAus && a.Anmeldung)
        return false;
    if (filter.Ohne0190 && Besteht0190Test(a))
        return false;
    // Under RegelIndividuell this is the entry's present selection, so the filters can take an
    // entry out but never put one in.
    return auswaehlen;
}

} // namespace

TFestnetzListen FestnetzListen(const TAnbieter& festnetz) {
    TFestnetzListen listen;
    for (int i = 0; i < festnetz.Count(); ++i) {
        const TAnbieterDaten& a = festnetz.Eintrag(i);
        const TListenEintrag eintrag{a.Name, i, a.Aktiv};
        // Call-by-call and regional exclude each other, but a pre-selection provider can also
        // stand in either of those lists. One with none of the three flags appears nowhere and
        // keeps its Aktiv flag.
        if (a.CallByCall && !a.Regional)
            listen.Callbycall.push_back(eintrag);
        if (a.PreSelection)
            listen.Preselect.push_back(eintrag);
        if (a.Regional)
            listen.Regional.push_back(eintrag);
    }
    Sortieren(listen.Callbycall);
    Sortieren(listen.Preselect);
    Sortieren(listen.Regional);
    return listen;
}

TAuswahlListe InternetListe(const TAnbieter& internet) {
    TAuswahlListe liste;
    for (int i = 0; i < internet.Count(); ++i)
        liste.push_back({AnzeigeName(internet.Eintrag(i)), i, internet.Eintrag(i).Aktiv});
    Sortieren(liste);
    return liste;
}

bool Besteht0190Test(const TAnbieterDaten& anbieter) {
    return anbieter.Netzvorwahl.view().starts_with("0190");
}

bool BestehtMinutentaktTest(const TAnbieterDaten& anbieter) {
    // Index 4 needs at least five tariff lines; a provider with fewer fails the test.
    if (anbieter.Tarife.size() <= static_cast<std::size_t>(MinutentaktZeile))
        return false;
    const std::string& takt = anbieter.Tarife[MinutentaktZeile].Takt;
    const auto raute = takt.find('#');
    if (raute == std::string::npos)
        return false;
    // "60#60" and "60#1" pass; "0#12" fails on its zero, "90#1" on its length, and a second '#'
    // fails as a non-digit.
    return TaktSchrittGueltig(takt.substr(0, raute)) && TaktSchrittGueltig(takt.substr(raute + 1));
}

bool BestehtGrundgebuehrTest(const TAnbieterDaten& anbieter) {
    return anbieter.Angaben->Grundgebuehr == "0";
}

void FestnetzRegel(TFestnetzListen& listen, const TAnbieter& festnetz, int regel,
                   TFestnetzFilter filter) {
    for (TListenEintrag& e : listen.Callbycall) {
        const TAnbieterDaten& a = festnetz.Eintrag(e.Anbieter);
        switch (regel) {
        case RegelIndividuell:
            e.Ausgewaehlt = CallbycallAuswahl(a, e.Ausgewaehlt, filter, false);
            break;
        // Both rules treat call-by-call entries alike; they differ in the pre-selection and
        // regional lists set below.
        case RegelAlleBundesweit:
        case RegelAlleAnbieter:
            e.Ausgewaehlt = CallbycallAuswahl(a, true, filter, false);
            break;
        case RegelBundesweitOhneAnmeldung:
            e.Ausgewaehlt = CallbycallAuswahl(a, true, filter, true);
            break;
        case RegelKeiner:
            e.Ausgewaehlt = false;
            break;
        }
    }
    // RegelIndividuell leaves these two lists as the user ticked them; of the other rules, only
    // RegelAlleAnbieter selects them, and the rest clear them.
    if (regel != RegelIndividuell) {
        AlleSetzen(listen.Preselect, regel == RegelAlleAnbieter);
        AlleSetzen(listen.Regional, regel == RegelAlleAnbieter);
    }
    // Runs last, on what the rule left selected, and only removes. Under RegelIndividuell,
    // unticking a filter later brings nothing back, since the earlier selection is not kept.
    if (filter.MinTakt)
        for (TListenEintrag& e : listen.Callbycall)
            if (e.Ausgewaehlt && !BestehtMinutentaktTest(festnetz.Eintrag(e.Anbieter)))
                e.Ausgewaehlt = false;
}

void InternetRegel(TAuswahlListe& liste, const TAnbieter& internet, int regel) {
    // Each rule sets the selection afresh from the provider's data, so switching rules leaves no
    // trace of the one before.
    for (TListenEintrag& e : liste) {
        const TAnbieterDaten& a = internet.Eintrag(e.Anbieter);
        switch (regel) {
        case RegelInternetOhneAnmeldung:
            e.Ausgewaehlt = !a.Anmeldung;
            break;
        case RegelInternetOhneGrundgebuehr:
            e.Ausgewaehlt = BestehtGrundgebuehrTest(a);
            break;
        case RegelInternetAlle:
            e.Ausgewaehlt = true;
            break;
        case RegelInternetKeiner:
            e.Ausgewaehlt = false;
            break;
        }
    }
}

void AuswahlUebernehmen(TAnbieter& anbieter, const TAuswahlListe& liste) {
    for (const TListenEintrag& e : liste)
        anbieter.SetAktiv(e.Anbieter, e.Ausgewaehlt);
}

// The order decides for a provider in two lists: unticked under pre-selection but ticked under
// regional, it ends up active.
void AuswahlUebernehmen(TAnbieter& festnetz, const TFestnetzListen& listen) {
    AuswahlUebernehmen(festnetz, listen.Callbycall);
    AuswahlUebernehmen(festnetz, listen.Preselect);
    AuswahlUebernehmen(festnetz, listen.Regional);
}

} // namespace brisomat
