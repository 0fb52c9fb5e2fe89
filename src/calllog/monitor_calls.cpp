#include "calllog/monitor_calls.hpp"

#include "data/convert.hpp"

namespace brisomat {
namespace {

// CALL: extension, own number, called number, line. DISCONNECT: seconds.
constexpr std::size_t FeldGewaehlt = 2;
constexpr std::size_t FeldSekunden = 0;
// Calls whose end never came (the monitor's connection dropped) are not kept beyond this.
constexpr std::size_t HoechstOffen = 32;

} // namespace

void TMonitorVerfolgung::EigenenErwarten(const std::string& waehlstring) {
    EigenerWaehlstring = waehlstring;
    Abgleich.Erwarten(waehlstring);
}

std::optional<TBeendeterAnruf> TMonitorVerfolgung::Ereignis(const TMonitorEreignis& e) {
    const TMonitorAbgleich::TErgebnis abgleich = Abgleich.Ereignis(e);
    TZeitpunkt zeit;
    if (!ZeitpunktLesen(e.Zeit, zeit))
        return std::nullopt;
    switch (e.Art) {
    case TMonitorArt::Call:
        if (Offen.size() >= HoechstOffen)
            Offen.erase(Offen.begin());
        // Our own call is logged with the string we dialled (the router may show it without
        // the network prefix).
        if (abgleich.Meldung)
            Offen[e.Id] = {zeit, EigenerWaehlstring, TAnrufQuelle::Router};
        else
            Offen[e.Id] = {zeit, e.Felder[FeldGewaehlt], TAnrufQuelle::Monitor};
        break;
    case TMonitorArt::Connect:
        if (auto it = Offen.find(e.Id); it != Offen.end()) {
            it->second.Beginn = zeit;
            it->second.Verbunden = true;
        }
        break;
    case TMonitorArt::Disconnect: {
        const auto it = Offen.find(e.Id);
        if (it == Offen.end())
            break;
        const TOffen offen = it->second;
        Offen.erase(it);
        std::int64_t sekunden = 0;
        if (!offen.Verbunden || !TryStrToInt64(e.Felder[FeldSekunden], sekunden) || sekunden < 0 ||
            sekunden > INT32_MAX)
            break;
        return TBeendeterAnruf{offen.Beginn, offen.Gewaehlt, static_cast<int>(sekunden),
                               offen.Quelle};
    }
    case TMonitorArt::Ring:
        break;
    }
    return std::nullopt;
}

} // namespace brisomat
