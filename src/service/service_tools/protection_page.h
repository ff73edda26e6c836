#pragma once

// The protection page of the service tools: the controller's ten protection
// levels, read when the page is entered, edited through the value input
// window and stored together with "Запомнить".

#include "device/device_records.h"
#include "service/value_asker.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace vepe {

class Controller;
class ValueEdit;

class ProtectionPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProtectionPage(Controller &controller, QWidget *parent = nullptr);

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }

    // Fills the ten edits from the controller; all show 0 when it cannot be read.
    void readLevels();

private:
    Controller &m_controller;
    int m_editCount = 0; // values the operator entered so far
    QWidget *group(const QString &caption, std::initializer_list<std::pair<int, QString>> fields);
    void editClicked(int field);
    void store();

    std::array<ValueEdit *, 14> m_edits{};
    QPushButton *Button1 = nullptr;
    ValueAsker m_ask;
};

} // namespace vepe
