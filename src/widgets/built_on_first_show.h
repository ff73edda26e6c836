#pragma once

// A window the console creates at start that most sessions never open: it
// builds its controls the first time it is about to be shown, not when it
// is created. Window is the Qt window class it derives from (QWidget,
// QDialog, QMainWindow).
//
// The window's build() makes the controls; anything else that touches them
// before the first show calls ensureBuilt() first, or keeps what it was
// told in members that build() shows.

#include <utility>

namespace vepe {

template <typename Window>
class BuiltOnFirstShow : public Window
{
public:
    using Window::Window;

    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuilt();
        Window::setVisible(visible);
    }

protected:
    virtual void build() = 0;

    void ensureBuilt()
    {
        if (!std::exchange(m_built, true))
            build();
    }
    bool built() const { return m_built; }

private:
    bool m_built = false;
};

} // namespace vepe
