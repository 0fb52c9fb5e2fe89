/*
 * Couples three number edits with arrow buttons and reports changes of the edits' text. Text and
 * position follow each other through signals: an arrow click writes the edit, and a typed number
 * moves the position without rewriting the text. The frame's own handlers run after those of
 * TUpDown, because the buttons are built and connected first, so a listener to the frame's signals
 * finds the position already updated.
 */
#include "controls/duration_frame.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace brisomat {

TUpDown::TUpDown(TnqEdit* edit, int hoechstwert, QWidget* parent) : QSpinBox(parent), Edit(edit) {
    setRange(0, hoechstwert);
    setWrapping(false);
    // Only the arrows show: the associated edit holds the text.
    lineEdit()->setVisible(false);
    setFixedWidth(16);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The setText comes back through textChanged below, where the number equals value() and the
    // loop ends.
    connect(this, &QSpinBox::valueChanged, this,
            [this](int wert) { Edit->setText(QString::number(wert)); });
    connect(Edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int wert = text.toInt(&ok);
        // Text that is no number or out of range leaves the position as it was.
        if (ok && wert >= minimum() && wert <= maximum() && wert != value()) {
            // Without the blocker valueChanged would rewrite the text while the user types,
            // turning "05" into "5".
            const QSignalBlocker still(this);
            setValue(wert);
        }
    });
}

void TUpDown::setPosition(int position) {
    // setValue limits the position to the range, so 70 becomes 59 for minutes. It emits nothing
    // when the value stays the same, hence the explicit setText, which also replaces a text such
    // as "05".
    setValue(position);
    Edit->setText(QString::number(value()));
}

namespace {

TnqEdit* ZahlFeld(QWidget* parent) {
    auto* edit = new TnqEdit(parent);
    edit->Textart = TAuswahl::Numerisch_Integer;
    edit->setMaxLength(2);
    edit->setText(QStringLiteral("0"));
    // Two digits and the frame, at least the design's 24 pixels.
    edit->setFixedWidth(std::max(24, edit->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12));
    return edit;
}

} // namespace

TZeitFrame::TZeitFrame(QWidget* parent)
    : QFrame(parent), StdED(ZahlFeld(this)), MinED(ZahlFeld(this)), SekED(ZahlFeld(this)),
      StdUD(new TUpDown(StdED, 23, this)), MinUD(new TUpDown(MinED, 59, this)),
      SekUD(new TUpDown(SekED, 59, this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::array<std::pair<TnqEdit*, TUpDown*>, 3> felder{
        {{StdED, StdUD}, {MinED, MinUD}, {SekED, SekUD}}};
    const std::array<const char*, 3> beschriftungen{"Std.", "Min.", "Sek."};
    // Each field with its arrows right beside it and as tall as the field; spare room
    // goes to the right end, not between a field and its arrows.
    layout->setHorizontalSpacing(4);
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(beschriftungen[i]), this), 0, i);
        auto* paar = new QHBoxLayout;
        paar->setSpacing(0);
        paar->addWidget(felder[i].first);
        felder[i].second->setFixedHeight(felder[i].first->sizeHint().height());
        paar->addWidget(felder[i].second);
        layout->addLayout(paar, 1, i);
    }
    // Column 3 is empty and takes the spare width.
    layout->setColumnStretch(3, 1);
    connect(StdED, &QLineEdit::textChanged, this, [this] {
        EditChange(StdED);
        emit StdEDChange();
    });
    connect(MinED, &QLineEdit::textChanged, this, [this] {
        EditChange(MinED);
        emit MinEDChange();
    });
    connect(SekED, &QLineEdit::textChanged, this, [this] {
        EditChange(SekED);
        emit SekEDChange();
    });
}

void TZeitFrame::EditChange(TnqEdit* edit) {
    // Setting "0" fires textChanged again from within the handler, so an emptied edit makes the
    // frame emit its change signal twice.
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
}

} // namespace brisomat
