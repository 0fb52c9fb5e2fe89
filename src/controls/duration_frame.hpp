// The duration frame: hours, minutes and seconds in three numeric edits of at most two
// digits, each with an up-down button (hours 0 to 23, minutes and seconds 0 to 59, no
// wrap-around). An edit emptied by the user reads "0" again.
#pragma once

#include "controls/numeric_edit.hpp"

#include <QFrame>
#include <QSpinBox>

namespace brisomat {

// The up-down button of one edit: writes its position into the edit and follows it.
class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    TUpDown(TnqEdit* edit, int hoechstwert, QWidget* parent = nullptr);
    void setPosition(int position);

private:
    TnqEdit* Edit;
};

class TZeitFrame : public QFrame {
    Q_OBJECT
public:
    explicit TZeitFrame(QWidget* parent = nullptr);

    TnqEdit* StdED;
    TnqEdit* MinED;
    TnqEdit* SekED;
    TUpDown* StdUD;
    TUpDown* MinUD;
    TUpDown* SekUD;

    // An edit left empty gets the text "0".
    static void EditChange(TnqEdit* edit);

signals:
    void StdEDChange();
    void MinEDChange();
    void SekEDChange();
};

} // namespace brisomat
