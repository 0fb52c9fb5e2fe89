// The numeric edit: a one-line field that, in integer mode, discards every typed
// character but the digits and backspace. Text set by the program or pasted is not filtered.
#pragma once

#include <QLineEdit>

namespace brisomat {

enum class TAuswahl { Alphanumerisch, Numerisch_Integer, Numerisch_Real };

class TnqEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TnqEdit(QWidget* parent = nullptr);
    TAuswahl Textart = TAuswahl::Alphanumerisch;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace brisomat
