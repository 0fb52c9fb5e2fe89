#include "controls/numeric_edit.hpp"

#include <QKeyEvent>

namespace brisomat {

TnqEdit::TnqEdit(QWidget* parent) : QLineEdit(parent) {}

void TnqEdit::keyPressEvent(QKeyEvent* event) {
    if (Textart == TAuswahl::Numerisch_Integer && !event->text().isEmpty()) {
        const QChar c = event->text().at(0);
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Typed characters only: keys without text (arrows, Delete, shortcuts) pass.
        if (!ziffer && event->key() != Qt::Key_Backspace && c.isPrint()) {
            event->ignore();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace brisomat
