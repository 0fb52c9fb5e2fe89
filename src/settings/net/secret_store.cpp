/*
 * Reads and writes secrets through QtKeychain, one job per call, and folds the library's error
 * codes into the three results of the interface. Both calls return at once; the callback runs
 * later, on the job's finished signal, so whatever it refers to must live until then.
 */
#include "settings/net/secret_store.hpp"

#include <qt6keychain/keychain.h>

namespace brisomat {
namespace {

TGeheimErgebnis Ergebnis(QKeychain::Error fehler) {
    switch (fehler) {
    case QKeychain::NoError:
        return TGeheimErgebnis::Ok;
    case QKeychain::EntryNotFound:
        return TGeheimErgebnis::NichtGefunden;
    // A refused access lands here as well as a missing backend; only a definite "no such entry"
    // counts as NichtGefunden.
    default:
        return TGeheimErgebnis::KeinSpeicher;
    }
}

} // namespace

void TKeychainAblage::Lesen(const QString& schluessel,
                            std::function<void(TGeheimErgebnis, const QString&)> fertig) {
    auto* auftrag = new QKeychain::ReadPasswordJob(QString::fromLatin1(Dienst), this);
    auftrag->setAutoDelete(true);
    auftrag->setInsecureFallback(false);
    auftrag->setKey(schluessel);
    // With `this` as context, the callback is dropped if the store object is destroyed before the
    // answer.
    connect(auftrag, &QKeychain::Job::finished, this, [auftrag, fertig](QKeychain::Job*) {
        const TGeheimErgebnis e = Ergebnis(auftrag->error());
        fertig(e, e == TGeheimErgebnis::Ok ? auftrag->textData() : QString());
    });
    auftrag->start();
}

void TKeychainAblage::Schreiben(const QString& schluessel, const QString& wert,
                                std::function<void(TGeheimErgebnis)> fertig) {
    auto* auftrag = new QKeychain::WritePasswordJob(QString::fromLatin1(Dienst), this);
    auftrag->setAutoDelete(true);
    auftrag->setInsecureFallback(false);
    auftrag->setKey(schluessel);
    auftrag->setTextData(wert);
    connect(auftrag, &QKeychain::Job::finished, this,
            [auftrag, fertig](QKeychain::Job*) { fertig(Ergebnis(auftrag->error())); });
    auftrag->start();
}

} // namespace brisomat
