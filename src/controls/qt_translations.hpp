// Qt's own texts in German: the buttons of questions ("Ja", "Nein"), the file and folder
// choosers, the edit fields' context menu. The program speaks German whatever the
// system's locale, so the translation is chosen by name, not by the locale.
#pragma once

class QCoreApplication;

namespace brisomat {

// Installs Qt's German translation into `app` (it owns the translator); false when the
// translation files are missing, and Qt's texts stay English.
bool QtTexteDeutsch(QCoreApplication& app);

} // namespace brisomat
