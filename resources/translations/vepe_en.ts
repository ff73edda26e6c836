<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <location filename="../../src/console/main_window/interface_form.cpp" line="+81"/>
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
        <location line="+155"/>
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
        <location filename="../../src/console/console.cpp" line="+13"/>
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
        <location filename="../../src/charts/live_chart/live_chart_plot.cpp" line="+69"/>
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
        <location line="+137"/>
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
        <location line="+7"/>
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
    <name>vepe::PresetPanel</name>
    <message>
        <location filename="../../src/console/input/preset_panel.cpp" line="+67"/>
        <source>УСТАВКИ</source>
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
