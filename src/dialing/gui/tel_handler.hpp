// Whether the desktop has a program for tel: links (a softphone, a phone-link app). Opening
// a link only tells whether a launcher started, so the program asks first.
#pragma once

namespace brisomat {

class ITelHandler {
public:
    virtual ~ITelHandler() = default;
    virtual bool Registriert() = 0;
};

// Asks xdg-mime for the default handler of x-scheme-handler/tel.
class TXdgTelHandler final : public ITelHandler {
public:
    bool Registriert() override;
};

} // namespace brisomat
