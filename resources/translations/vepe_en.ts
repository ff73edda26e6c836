<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message>
        <location filename="../../src/service/service_tools/parameter_compare.cpp" line="+41"/>
        <source>Не отмечено ни одной группы параметров для сравнения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сравнение загруженных параметров с прибором:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось прочитать из прибора: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1.%2: в файле %3, в приборе %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Отличий нет: прибор уже хранит эти значения.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <location filename="../../src/charts/chart_export.cpp" line="+19"/>
        <source>Время (с),Положение рейки (мВ)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayRules</name>
    <message>
        <location filename="../../src/console/main_window/display_rules.cpp" line="+76"/>
        <source>Тип датчика: индуктивный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Тип датчика: резистивный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Серийный номер: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Режим VE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим ZEX</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InterfaceForm</name>
    <message>
        <location filename="../../src/console/main_window/interface_form.cpp" line="+51"/>
        <location line="+137"/>
        <source>Подключено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-128"/>
        <source>ДЕМО РЕЖИМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+117"/>
        <source>Отключено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Серийный номер: ----</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+53"/>
        <source>Загрузчик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Ожидание эмулятора: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Нет ответа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+149"/>
        <source> ИНЖЕНЕРНЫЙ РЕЖИМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Версия обновления:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущая версия прошивки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия обновления загрузчика:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия загрузчика:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProtectionReport</name>
    <message>
        <location filename="../../src/service/service_tools/protection_levels.cpp" line="+26"/>
        <source>Ток Const: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток замыкания Var: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение замыкания Var: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток замыкания Var Const: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение замыкания Var Const: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток обрыва катушки подачи: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки опережения VE: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки опережения PE: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки подачи VE: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки подачи PE: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Данные сохранены!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDocument</name>
    <message>
        <location filename="../../src/service/settings_file/settings_document.cpp" line="+198"/>
        <source>Файл пуст: в нём нет документа настроек.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Элементы документа вложены слишком глубоко (строка %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Документ не является файлом настроек прибора: корневой элемент %1 (строка %2) вместо Setings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Раздел %1 (строка %2) встречается в документе повторно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Раздел %1, элемент %2 (строка %3): элемент встречается в разделе повторно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Раздел %1, элемент %2 (строка %3): вместо числа элемент содержит вложенные элементы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Раздел %1, элемент %2 (строка %3): нет значения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Раздел %1, элемент %2 (строка %3): «%4» не является целым десятичным числом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Раздел %1, элемент %2 (строка %3): число %4 вне допустимого диапазона (от %5 до %6).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Раздел %1 (строка %2): нет элемента %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Документ не является правильным XML (строка %1, столбец %2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>В документе нет раздела %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../../src/service/settings_file/settings_exchange.cpp" line="+74"/>
        <source>Параметры не сохранены: прибор не ответил на чтение разделов: %1. Файл %2 не записан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+7"/>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Файл %1 не является файлом настроек прибора: он больше 16 МБ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры из файла %1 не открыты.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Параметры  сохранены в файл...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры открыты...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::ChartDecorations</name>
    <message>
        <location filename="../../src/charts/chart_decorations.cpp" line="+32"/>
        <source>Уставка: %1 мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Мин/Mакс: %1 мВ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::CommandLine</name>
    <message>
        <location filename="../../src/console/startup/startup.cpp" line="+105"/>
        <source>После параметра %1 нужно его значение.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Неизвестный параметр: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Лишний аргумент: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Использование: %1 [параметры]
Пульт стенда для проверки топливных насосов высокого давления.

Параметры:
  --demo                начать с демо-контроллера
  --virtual-link ПУТЬ   контроллер на виртуальной линии: сокет ПУТЬ
                        (или переменная окружения VEPE_VIRTUAL_LINK)
  --screenshots ПАПКА   для программы снимков окон: куда сохранять снимки
  -h, --help            показать эту справку и выйти
  --version             показать версию и выйти

Параметры Qt (-platform, -display, -style и другие) принимаются как обычно.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Нет дисплея для окон программы (не заданы ни DISPLAY, ни WAYLAND_DISPLAY).
  - На рабочем столе запустите программу из терминала этого рабочего стола.
  - По SSH подключитесь с пересылкой X (ssh -X) и запустите её снова.
  - Без экрана окна можно сохранить в файлы PNG: scripts/screenshots.sh
    из папки исходников (снимки появятся в build/screenshots/).
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::Console</name>
    <message>
        <location filename="../../src/console/console.cpp" line="+17"/>
        <source>Загрузка внутренних ресурсов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Загрузка главного окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна системных настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна обновления ПО устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна контрольных значений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна сообщений защиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна настроек программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна запуска двигателя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна обновления ПО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна о программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна сообщений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна теста устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Загрузка окна быстрого ввода</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::InputKeypad</name>
    <message>
        <location filename="../../src/console/input/input_keypad.cpp" line="+43"/>
        <source>DELETE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::LiveChartPlot</name>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_plot.cpp" line="+27"/>
        <source>Отменить увеличение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить данные в CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить изображение PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Сохранение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Не удалось сохранить файл:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сохранить данные графика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файлы CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить изображение графика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изображения PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::OnOffSlider</name>
    <message>
        <location filename="../../src/widgets/on_off_slider.cpp" line="+44"/>
        <location line="+27"/>
        <source>ВКЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+27"/>
        <source>ВЫКЛ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::PidPage</name>
    <message>
        <location filename="../../src/service/service_tools/pid_page.cpp" line="+32"/>
        <source>&quot;П&quot; часть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;Д&quot; часть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;И&quot; часть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Общий делитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ограничение суммы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Зона макс. воздействия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Максимум уставки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Интеграл сумма:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::PresetPanel</name>
    <message>
        <location filename="../../src/console/input/preset_panel.cpp" line="+67"/>
        <source>УСТАВКИ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::ProtectionPage</name>
    <message>
        <location filename="../../src/service/service_tools/protection_page.cpp" line="+21"/>
        <source>Ток огр, мА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Амплитуда, мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип VE, мА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип PE, мА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Замыкание CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание CONST  VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв силовой катушки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения опережения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения подачи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Запомнить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровни защит отправлены, но прибор не ответил на проверочное чтение.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Информация</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::SystemPage</name>
    <message>
        <location filename="../../src/service/service_tools/system_page.cpp" line="+59"/>
        <source>Настройки прибора(.cfg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить настройки прибора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Открыть настройки прибора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ОТКРЫТЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>СОХРАНИТЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Значения синуса (SIN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения ПИД регулятора для VE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения ПИД регулятора для PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения уровней защит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение цап температрного датчика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения калибровки для VE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения калибровки для PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения калибровки для ZEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Отметить все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Снять все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПИД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Колибровка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Защита</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Температура</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Прошить параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сравнить с прибором</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Серийный номер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+23"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Файл не записан: прибор не ответил на чтение разделов:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFGraf</name>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_frame.cpp" line="+144"/>
        <location filename="../../src/charts/live_chart/live_chart_sampling.cpp" line="+41"/>
        <source>ПУСК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>СМЕЩЕНИЕ ПО
ГОРИЗОНТАЛИ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>АВТО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../../src/charts/live_chart/live_chart_movement.cpp" line="+87"/>
        <source>Авто-перемещение рейки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Время одного перемещения, с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_movement.cpp" line="+1"/>
        <source>Авто-перемещение не включено: начальное и конечное положения рейки в контроллере совпадают (%1 мВ).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_sampling.cpp" line="-11"/>
        <source>СТОП</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFIGraf</name>
    <message>
        <location filename="../../src/charts/internal_values/internal_values_chart.cpp" line="+127"/>
        <source>FIGraf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Масштаб по горизонтали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <source>IntSumm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>Ret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+12"/>
        <source>Масштабирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Масштаб по вертикали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Значение P: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение D: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение I: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение Ret: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFInputWin</name>
    <message>
        <location filename="../../src/console/input/input_dialog.cpp" line="+30"/>
        <source>Окно быстрого ввода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+90"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Недопустимое имя набора уставок.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет прав на запись.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Папка не существует.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Часть пути — файл, а не папка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Диск заполнен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файловая система доступна только для чтения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Причина неизвестна.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сообщение системы: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не удалось сохранить уставки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить уставки в %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Изменённые уставки действуют до закрытия программы.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormFrUpdate</name>
    <message>
        <location filename="../../src/update/firmware_update_window.cpp" line="+17"/>
        <source>Zarvo VE-1 Обновление ПО устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Обновление программы устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ОБНОВИТЬ
ПО УСТРОЙСТВА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ФАЙЛ
КОНФИГУРАЦИИ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormProtect</name>
    <message>
        <location filename="../../src/console/protect_window.cpp" line="+53"/>
        <source>ЗАЩИТА ПО ТОКУ КАТУШКИ ПОДАЧИ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАЩИТА ПО ТОКУ КАТУШКИ ОПЕРЕЖЕНИЯ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ОБРЫВ КАТУШКИ VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ОБРЫВ КАТУШКИ CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ CONST и VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Авария</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>ВНИМАНИЕ!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ЗАЩИТА ПО ТОКУ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>СБРОС</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormServisTools</name>
    <message>
        <location filename="../../src/service/service_tools/service_tools_window.cpp" line="+54"/>
        <source>Внутренние настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Инструменты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тест устройства...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Настройка синуса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройка ПИД регулятора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка термодатчика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Параметры системы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровни защит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка резистивного ТНВД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Амплитуда, В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Смещение, В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точек на период</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ЦАП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+130"/>
        <source>Информация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разблокированы поля настройки прибора.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TMain</name>
    <message>
        <location filename="../../src/console/main_window/main_window_controls.cpp" line="+201"/>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Прибор будет перезагружен! Продолжить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../src/console/main_window/main_window_layout.cpp" line="+132"/>
        <source>Функции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Внутренние настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Внутренние показания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обновление ПО устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обновление программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>О программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Интерфейс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Язык</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Демо режим</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>СБРОС В НОЛЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Управление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Перемещение реек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>  Управление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ФИКС</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Режим работы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>АВТО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РУЧ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим управления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ИНД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РЕЗ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип датчика насоса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ВКЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ВЫКЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Звуковое оповещение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ПЕРЕМЕЩЕНИЕ РЕЙКИ ПОДАЧИ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ПЕРЕМЕЩЕНИЕ РЕЙКИ ОПЕРЕЖЕНИЯ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Рейка подачи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Измеренное, мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уставка, мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <source>Ток катушки, A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>ИЗМЕНИТЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Опережение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Температура, °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Отключено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Серийный номер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Тип датчика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Режим:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TSplashScrin</name>
    <message>
        <location filename="../../src/console/startup/splash_screen.cpp" line="+36"/>
        <source>Пожалуйста подождите</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>программа запускается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Инфо</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
