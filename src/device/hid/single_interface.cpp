/*
 * Wraps another HID backend and lets through just the interface at one path. Arrivals, removals,
 * enumeration and opening pass the same chosen() test, while start(), waitingFor() and link
 * changes are handed on untouched.
 */
#include "device/hid/single_interface.h"

#include <QDir>

namespace vepe {

namespace {

class SingleInterfaceBackend : public HidBackend
{
public:
    SingleInterfaceBackend(std::unique_ptr<HidBackend> inner, const QString &path)
        : m_inner(std::move(inner)), m_path(QDir::cleanPath(path))
    {
        // A link change concerns the whole layer and carries no path, so there is nothing to
        // filter.
        connect(m_inner.get(), &HidBackend::linkChanged, this, &HidBackend::linkChanged);
        connect(m_inner.get(), &HidBackend::interfaceArrived, this, [this](const QString &arrived) {
            if (chosen(arrived))
                emit interfaceArrived(arrived);
        });
        connect(m_inner.get(), &HidBackend::interfaceRemoved, this, [this](const QString &removed) {
            if (chosen(removed))
                emit interfaceRemoved(removed);
        });
    }

    bool start() override { return m_inner->start(); }

    QList<HidInterfaceInfo> enumerate() override
    {
        QList<HidInterfaceInfo> interfaces = m_inner->enumerate();
        interfaces.removeIf([this](const HidInterfaceInfo &info) { return !chosen(info.path); });
        return interfaces;
    }

    // A path other than the chosen one fails here without reaching the inner backend.
    HidHandlePtr open(const QString &path) override { return chosen(path) ? m_inner->open(path) : nullptr; }

    QString waitingFor() const override { return m_inner->waitingFor(); }

private:
    // Both sides are cleaned, so "/dev/./hidraw0" matches "/dev/hidraw0". The comparison is
    // textual: a symbolic link to the node does not match.
    bool chosen(const QString &path) const { return QDir::cleanPath(path) == m_path; }

    std::unique_ptr<HidBackend> m_inner;
    QString m_path;
};

} // namespace

HidBackendFactory singleInterface(HidBackendFactory factory, const QString &path)
{
    // The inner factory runs when the returned one is called, and its null result is passed on
    // instead of being wrapped.
    return [factory = std::move(factory), path]() -> std::unique_ptr<HidBackend> {
        std::unique_ptr<HidBackend> inner = factory();
        if (!inner)
            return nullptr;
        return std::make_unique<SingleInterfaceBackend>(std::move(inner), path);
    };
}

} // namespace vepe
