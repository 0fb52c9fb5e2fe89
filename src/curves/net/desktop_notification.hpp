// Desktop notifications through the session bus's notification service
// (org.freedesktop.Notifications, method Notify). Where no service answers, the caller
// learns it and shows the text another way.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace brisomat {

class IHinweisgeber {
public:
    virtual ~IHinweisgeber() = default;
    // Shows `text` under `titel`; `ohneDienst` runs (later, on the event loop) when no
    // notification service took it.
    virtual void Melden(const QString& titel, const QString& text,
                        std::function<void()> ohneDienst) = 0;
};

class TDesktopHinweise final : public QObject, public IHinweisgeber {
    Q_OBJECT
public:
    explicit TDesktopHinweise(QObject* eltern = nullptr) : QObject(eltern) {}
    void Melden(const QString& titel, const QString& text,
                std::function<void()> ohneDienst) override;
};

} // namespace brisomat
