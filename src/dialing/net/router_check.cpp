#include "dialing/net/router_check.hpp"

namespace brisomat {
namespace {

// A router lists a handful of phones; one that never says "past the end" is cut off here.
constexpr int HoechsteTelefone = 64;

TArgumentliste Index(int index) {
    return {{ArgIndex, std::to_string(index)}};
}

} // namespace

TRouterPruefung::TRouterPruefung(TRouterClient& client, QObject* eltern)
    : QObject(eltern), Client(client) {}

void TRouterPruefung::Melden(TRouterSchritt schritt, const TRouterFehler& fehler) {
    emit Schritt(schritt, fehler);
    if (fehler)
        emit Beendet(false);
}

// The description file alone; the service must be in it at whatever depth.
void TRouterPruefung::Starten() {
    Client.ZugangSetzen(Client.Zugang());
    Client.BeschreibungHolen([this](const TRouterFehler& f, const QByteArray& text) {
        Melden(TRouterSchritt::Beschreibung, f);
        if (f)
            return;
        if (!SteuerAdresse(text.toStdString(), DienstVoip)) {
            Melden(TRouterSchritt::Dienst, {TRouterFehlerart::KeinDienst});
            return;
        }
        Melden(TRouterSchritt::Dienst, {});
        Anmelden();
    });
}

// Any action needs the login; the first phone port is one every router with phones has,
// and "past the end" still proves the login.
void TRouterPruefung::Anmelden() {
    Client.Aufrufen(AktionTelefon, Index(1), [this](const TRouterFehler& f, const TSoapAntwort&) {
        const bool angenommen = !f || (f.Art == TRouterFehlerart::Fault && f.Code == FehlerIndex);
        Melden(TRouterSchritt::Anmeldung, angenommen ? TRouterFehler{} : f);
        if (angenommen)
            WaehlhilfePruefen();
    });
}

// Dial help that is off answers with a fault, or with no phone chosen.
void TRouterPruefung::WaehlhilfePruefen() {
    Client.Aufrufen(AktionWaehlhilfeLesen, {},
                    [this](const TRouterFehler& f, const TSoapAntwort& antwort) {
                        if (!f && antwort.Wert(ArgTelefonName).empty()) {
                            Melden(TRouterSchritt::Waehlhilfe, {TRouterFehlerart::KeineWaehlhilfe});
                            return;
                        }
                        Melden(TRouterSchritt::Waehlhilfe, f);
                        if (!f)
                            TelefonLesen(1);
                    });
}

// Index 1, 2, ... until the router answers "past the end".
void TRouterPruefung::TelefonLesen(int index) {
    Client.Aufrufen(AktionTelefon, Index(index),
                    [this, index](const TRouterFehler& f, const TSoapAntwort& antwort) {
                        if ((f.Art == TRouterFehlerart::Fault && f.Code == FehlerIndex) ||
                            index > HoechsteTelefone) {
                            if (index == 1) {
                                Melden(TRouterSchritt::Telefone, {TRouterFehlerart::KeinTelefon});
                                return;
                            }
                            Melden(TRouterSchritt::Telefone, {});
                            emit Beendet(true);
                            return;
                        }
                        if (f) {
                            Melden(TRouterSchritt::Telefone, f);
                            return;
                        }
                        emit Telefon(index, antwort.Wert(ArgTelefonName));
                        TelefonLesen(index + 1);
                    });
}

} // namespace brisomat
