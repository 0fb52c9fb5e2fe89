// The program information: version, program date and data date, the publisher's notice,
// the contact address and the home page.
#pragma once

#include "controls/dialogs.hpp"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace brisomat {

class TdlgAbout : public QDialog {
    Q_OBJECT
public:
    // `datenstand` is the loaded data's date (yyyymmdd, or empty without data); texts are
    // Windows-1252.
    TdlgAbout(QWidget* eltern, const std::string& datenstand, const std::string& homepage,
              const std::string& herausgeberhinweis, IDialoge& dialoge);

public slots:
    void lblURLClick();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    IDialoge& Dialoge;
    QLabel* lblVersion;
    QLabel* lblProgrammdatum;
    QLabel* lblDatenstand;
    QLabel* lblHerausgeber;
    QLineEdit* edKontakt;
    QLabel* lblURL;
    QPushButton* btnOK;
};

} // namespace brisomat
