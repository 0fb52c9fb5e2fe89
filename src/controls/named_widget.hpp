// Widgets carry their names, so tests find them; and the closing row the dialogs share.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

namespace brisomat {

template <class T> T* Benannt(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// "&Ok" (the default button) and "&Abbrechen" at the row's right end, accepting and
// rejecting the dialog.
inline QHBoxLayout* OkAbbrechenZeile(QDialog* dialog, QPushButton*& ok, QPushButton*& abbrechen) {
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = Benannt(new QPushButton(QStringLiteral("&Ok"), dialog), "btnOk");
    abbrechen = Benannt(new QPushButton(QStringLiteral("&Abbrechen"), dialog), "btnAbbrechen");
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
    return knoepfe;
}

} // namespace brisomat
