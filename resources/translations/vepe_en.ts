<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccessibleWidgets</name>
    <message>
        <location filename="../../src/widgets/accessibility.cpp" line="+151"/>
        <source>вкл</source>
        <translation>on</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>выкл</source>
        <translation>off</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>мигает</source>
        <translation>blinking</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>горит</source>
        <translation>lit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>не горит</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>Answers</name>
    <message>
        <location filename="../../src/ctl/ctl_output.cpp" line="+23"/>
        <source>д</source>
        <translation>y</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[д/н]</source>
        <translation>[y/n]</translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <location filename="../../src/charts/chart_export.cpp" line="+19"/>
        <source>Время (с),Положение рейки (мВ)</source>
        <translation>Time (s),Rack position (mV)</translation>
    </message>
</context>
<context>
    <name>ColumnCaptions</name>
    <message>
        <location filename="../../src/sensorbase/column_captions.cpp" line="+10"/>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>VAR</source>
        <translation>VAR</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CONST</source>
        <translation>CONST</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>VAR/CONST</source>
        <translation>VAR/CONST</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Число 1</source>
        <translation>Number 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Число 2</source>
        <translation>Number 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Пометка</source>
        <translation>Mark</translation>
    </message>
</context>
<context>
    <name>ControlValueReport</name>
    <message>
        <location filename="../../src/diagnostics/control_values/control_values_report.cpp" line="+107"/>
        <source>Амплитуда VAR</source>
        <translation>VAR amplitude</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уставка VAR</source>
        <translation>VAR setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Амплитуда CONST</source>
        <translation>CONST amplitude</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отношение VAR к CONST</source>
        <translation>VAR to CONST ratio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прибор VAR к CONST</source>
        <translation>VAR to CONST (device)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Расброс VAR к CONST</source>
        <translation>VAR to CONST spread</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Защита CONST</source>
        <translation>CONST protection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток катушки CONST, мА</source>
        <translation>CONST coil current, mA</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Напряжение катушки подачи, мВ</source>
        <translation>Delivery coil voltage, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток катушки подачи, мА</source>
        <translation>Delivery coil current, mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разброс регулирования</source>
        <translation>Regulation spread</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Скважность ШИМ подачи</source>
        <translation>Delivery PWM duty</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Процент PWM + подачи</source>
        <translation>Delivery PWM +, %</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Процент PWM - подачи</source>
        <translation>Delivery PWM -, %</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Средний уровень SIN</source>
        <translation>SIN mean level</translation>
    </message>
</context>
<context>
    <name>ControllerLock</name>
    <message>
        <location filename="../../src/device/controller_lock.cpp" line="+69"/>
        <source>без имени</source>
        <translation>unnamed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Контроллер занят программой %1 (процесс %2). Закройте её и повторите.</source>
        <translation>The controller is held by the program %1 (process %2). Close it and try again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Контроллер занят другой программой (файл %1).</source>
        <translation>The controller is held by another program (file %1).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нет права создать файл блокировки %1.</source>
        <translation>No permission to create the lock file %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Не удалось создать файл блокировки %1.</source>
        <translation>Could not create the lock file %1.</translation>
    </message>
</context>
<context>
    <name>CtlCommandLine</name>
    <message>
        <location filename="../../src/ctl/ctl_options.cpp" line="+93"/>
        <source>Контроллер стенда из командной строки.

Команды:
  list                        найденные контроллеры
  info                        версии, серийный номер, тип насоса, датчик, режим, язык
  monitor                     значения опроса, строка каждые 200 мс
  settings save ФАЙЛ          сохранить настройки контроллера в файл
  settings diff ФАЙЛ          отличия файла от контроллера
  settings write ФАЙЛ         записать настройки из файла в контроллер
  firmware flash              обновить прошивку (с резервной копией параметров)
  firmware restore-tables КОПИЯ  записать таблицы регулятора из резервной копии

Коды выхода: 0 выполнено, 1 отказ оператора, 2 ошибка в командной строке, 3 нет контроллера, 4 неверные входные данные, 5 обмен не удался, 6 контроллер пропал, 7 контроллер занят другой программой, 130 обновление прошивки остановлено по Ctrl-C.</source>
        <translation>The bench controller from the command line.

Commands:
  list                        the controllers found
  info                        versions, serial number, pump type, sensor, mode, language
  monitor                     the poll&apos;s values, a line every 200 ms
  settings save FILE          save the controller&apos;s settings to a file
  settings diff FILE          how the file differs from the controller
  settings write FILE         write the settings of a file into the controller
  firmware flash              update the firmware (with a backup of the parameters)
  firmware restore-tables BACKUP  write the regulator tables of a backup back

Exit status: 0 done, 1 the operator said no, 2 wrong command line, 3 no controller, 4 refused input, 5 transfer failed, 6 controller lost, 7 controller held by another program, 130 firmware update stopped by Ctrl-C.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показать версию программы.</source>
        <translation>Show the program&apos;s version.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Связь с эмулятором через сокет &lt;сокет&gt; вместо USB.</source>
        <translation>Talk to the emulator on &lt;socket&gt; instead of USB.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сокет</source>
        <translation>socket</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Встроенный демонстрационный контроллер.</source>
        <translation>The built-in demo controller.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Данные в формате JSON.</source>
        <translation>Data as JSON.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сколько секунд ждать ответа контроллера (по умолчанию 5).</source>
        <translation>How many seconds to wait for the controller to answer (5 by default).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>секунды</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Только ошибки.</source>
        <translation>Errors only.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Подробные сообщения.</source>
        <translation>More messages.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Контроллер по узлу или серийному номеру, когда их несколько.</source>
        <translation>The controller by node or serial number, when several are attached.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>узел|номер</source>
        <translation>node|serial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>monitor: закончить после &lt;N&gt; строк.</source>
        <translation>monitor: end after &lt;N&gt; lines.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>monitor: формат csv или jsonl.</source>
        <translation>monitor: csv or jsonl format.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>settings diff, write: группы через запятую (%1) или all.</source>
        <translation>settings diff, write: groups separated by commas (%1) or all.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>группы</source>
        <translation>groups</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>settings write, firmware: записать без вопроса.</source>
        <translation>settings write, firmware: write without asking.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>firmware flash: прошивка из &lt;файла&gt; вместо встроенной.</source>
        <translation>firmware flash: the firmware image from &lt;file&gt; instead of the built-in one.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>firmware flash: загрузчик из &lt;файла&gt; вместо встроенного.</source>
        <translation>firmware flash: the bootloader image from &lt;file&gt; instead of the built-in one.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>firmware flash: передать файл конфигурации (.hupd) вместо прошивки.</source>
        <translation>firmware flash: send a configuration file (.hupd) instead of the firmware.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>firmware flash: папка резервной копии параметров.</source>
        <translation>firmware flash: the folder for the backup of the parameters.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>папка</source>
        <translation>folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>firmware flash: без резервной копии параметров.</source>
        <translation>firmware flash: no backup of the parameters.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Не указана команда (list, info, monitor, settings, firmware).</source>
        <translation>No command given (list, info, monitor, settings, firmware).</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>--config передаётся отдельно от --image и --bootloader-image.</source>
        <translation>--config is sent on its own, without --image and --bootloader-image.</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Команда и её аргументы.</source>
        <translation>The command and its arguments.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>команда [аргументы]</source>
        <translation>command [arguments]</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Неизвестная команда или неверное число аргументов: %1</source>
        <translation>Unknown command or wrong number of arguments: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--demo и --virtual-link вместе не задаются.</source>
        <translation>--demo and --virtual-link cannot be given together.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>-q и -v вместе не задаются.</source>
        <translation>-q and -v cannot be given together.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--timeout: число секунд от 0 до %1, а не «%2».</source>
        <translation>--timeout: a number of seconds from 0 to %1, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--count: целое число больше нуля, а не «%1».</source>
        <translation>--count: a whole number above zero, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--format: csv или jsonl, а не «%1».</source>
        <translation>--format: csv or jsonl, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--groups: группы через запятую из %1 или all, а не «%2».</source>
        <translation>--groups: groups separated by commas from %1, or all, not &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>DisplayRules</name>
    <message>
        <location filename="../../src/console/main_window/display_rules.cpp" line="+76"/>
        <source>Тип датчика: индуктивный</source>
        <translation>Sensor type: inductive</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Тип датчика: резистивный</source>
        <translation>Sensor type: resistive</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Серийный номер: </source>
        <translation>Serial number: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Режим VE</source>
        <translation>VE mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим PE</source>
        <translation>PE mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим ZEX</source>
        <translation>ZEX mode</translation>
    </message>
</context>
<context>
    <name>ExchangeNamer</name>
    <message>
        <location filename="../../src/device/exchange_naming.cpp" line="+46"/>
        <source>запрос</source>
        <translation>request</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ответ</source>
        <translation>reply</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (демо)</source>
        <translation> (demo)</translation>
    </message>
</context>
<context>
    <name>FirmwareBackup</name>
    <message>
        <location filename="../../src/update/firmware/firmware_backup.cpp" line="+29"/>
        <source>Не удалось создать папку %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFiles</name>
    <message>
        <location filename="../../src/update/firmware/firmware_files.cpp" line="+20"/>
        <source>файл слишком велик (%1 байт)</source>
        <translation>the file is too large (%1 bytes)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>это не образ прошивки: нет данных перед версией в последних 4 байтах</source>
        <translation>not a firmware image: nothing before the version in its last 4 bytes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>это не образ прошивки: последние 4 байта не содержат версии</source>
        <translation>not a firmware image: its last 4 bytes hold no version</translation>
    </message>
</context>
<context>
    <name>FlashCommand</name>
    <message>
        <location filename="../../src/ctl/flash_command.cpp" line="+46"/>
        <source>Файл %1 не передан: %2</source>
        <translation>File %1 not sent: %2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>В контроллер (в режиме загрузчика %1) будет записано:</source>
        <translation>Into the controller (in its bootloader %1) will be written:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>В контроллер %1 (прошивка %2) будет записано:</source>
        <translation>Into controller %1 (firmware %2) will be written:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>В контроллер будет передан файл конфигурации %1 (%2 байт). Прибор перейдёт в режим загрузчика, загрузчик сам проверит файл. После передачи прибор останется в режиме загрузчика, пока его не выключат и не включат снова.</source>
        <translation>The configuration file %1 (%2 bytes) will be sent to the controller. The device restarts into its bootloader, and the bootloader checks the file itself. After the transfer the device stays in its bootloader until it is switched off and on again.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>без резервной копии параметров (--no-backup)</source>
        <translation>no backup of the parameters (--no-backup)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сначала резервная копия параметров в папку %1</source>
        <translation>first a backup of the parameters to the folder %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>встроенный загрузчик %1, если загрузчик прибора старше</source>
        <translation>the built-in bootloader %1, if the device&apos;s bootloader is older</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>загрузчик %1 из файла %2, если загрузчик прибора старше</source>
        <translation>the bootloader %1 from the file %2, if the device&apos;s bootloader is older</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>встроенная прошивка %1</source>
        <translation>the built-in firmware %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>прошивка %1 из файла %2</source>
        <translation>the firmware %1 from the file %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>затем заводские таблицы регулятора VE и PE</source>
        <translation>then the factory regulator tables VE and PE</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Прошивка %1 не принимает файлы конфигурации.</source>
        <translation>Firmware %1 does not take configuration files.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Файл конфигурации передан. Прибор в режиме загрузчика: чтобы вернуться в рабочую программу, выключите и включите прибор.</source>
        <translation>Configuration file sent. The device is in its bootloader: switch it off and on to return to its firmware.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Прошивка %1 записана, заводские таблицы регулятора записаны.</source>
        <translation>Firmware %1 written, factory regulator tables written.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Резервной копии нет: прежние таблицы регулятора не сохранены.</source>
        <translation>No backup: the former regulator tables were not saved.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прежние параметры — в резервной копии %1; вернуть таблицы регулятора: vepe-ctl firmware restore-tables %1</source>
        <translation>The former parameters are in the backup %1; to bring the regulator tables back: vepe-ctl firmware restore-tables %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>У демонстрационного контроллера нет прошивки, которую можно обновить.</source>
        <translation>The demo controller has no firmware to update.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Записать?</source>
        <translation>Write?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ничего не записано.</source>
        <translation>Nothing was written.</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <location filename="../../src/sensorbase/grid_export.cpp" line="+82"/>
        <source>Экспорт прерван; файл не записан.</source>
        <translation>Export aborted; the file was not written.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Не удалось записать файл
%1
Причина: %2</source>
        <translation>Could not write the file
%1
Reason: %2</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>библиотека записи таблиц не смогла создать книгу</source>
        <translation>the spreadsheet library could not create a workbook</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База обмеров</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>библиотека записи таблиц не смогла создать лист</source>
        <translation>the spreadsheet library could not create a worksheet</translation>
    </message>
</context>
<context>
    <name>InfoCommand</name>
    <message>
        <location filename="../../src/ctl/info_command.cpp" line="+49"/>
        <source>индуктивный</source>
        <translation>inductive</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>резистивный</source>
        <translation>resistive</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>автоматический</source>
        <translation>automatic</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ручной</source>
        <translation>manual</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>загрузчик</source>
        <translation>bootloader</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>демонстрационный</source>
        <translation>demo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>прошивка</source>
        <translation>application firmware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия прошивки</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия загрузчика</source>
        <translation>Bootloader version</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Тип насоса</source>
        <translation>Pump type</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Тип датчика</source>
        <translation>Sensor type</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Режим управления</source>
        <translation>Control mode</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Чтение сведений о контроллере</source>
        <translation>Reading the controller&apos;s information</translation>
    </message>
</context>
<context>
    <name>InterfaceForm</name>
    <message>
        <location filename="../../src/console/main_window/interface_form.cpp" line="+68"/>
        <location line="+130"/>
        <source>Подключено</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="-121"/>
        <source>ДЕМО РЕЖИМ</source>
        <translation>DEMO MODE</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+73"/>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>Серийный номер: ----</source>
        <translation>Serial number: ----</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+52"/>
        <source>Загрузчик</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Ожидание эмулятора: %1</source>
        <translation>Waiting for emulator: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Нет ответа</source>
        <translation>No response</translation>
    </message>
    <message>
        <location line="+163"/>
        <source> ИНЖЕНЕРНЫЙ РЕЖИМ</source>
        <translation> ENGINEERING MODE</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Версия обновления:</source>
        <translation>Update version:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущая версия прошивки:</source>
        <translation>Current firmware:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия обновления загрузчика:</source>
        <translation>Bootloader update:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия загрузчика:</source>
        <translation>Bootloader version:</translation>
    </message>
</context>
<context>
    <name>ListCommand</name>
    <message>
        <location filename="../../src/ctl/list_command.cpp" line="+52"/>
        <source>%1  занят программой %2 (процесс %3)</source>
        <translation>%1  held by the program %2 (process %3)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>рабочая прошивка</source>
        <translation>application firmware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>загрузчик</source>
        <translation>bootloader</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>не отвечает</source>
        <translation>not answering</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1  %2  серийный номер %3  версия прошивки %4  версия загрузчика %5</source>
        <translation>%1  %2  serial number %3  firmware version %4  bootloader version %5</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Контроллеры не найдены.</source>
        <translation>No controllers found.</translation>
    </message>
</context>
<context>
    <name>MdbImport</name>
    <message>
        <location filename="../../src/sensorbase/mdb_import.cpp" line="+31"/>
        <source>Для импорта базы Access нужна программа mdb-export из пакета mdbtools.
Установите пакет командой:
sudo apt install mdbtools</source>
        <translation>Importing an Access database needs the mdb-export program from the mdbtools package.
Install the package with the command:
sudo apt install mdbtools</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Данные оборваны внутри текста в кавычках.</source>
        <translation>The data ends inside quoted text.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Программа mdb-export не выдала ни одной строки, даже заголовка.</source>
        <translation>mdb-export produced no lines, not even a header.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>В таблице %1 нет столбца %2.</source>
        <translation>Table %1 has no column %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Запись %1: %2 значений вместо %3.</source>
        <translation>Record %1: %2 values instead of %3.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Запись %1, столбец %2: «%3» не число.</source>
        <translation>Record %1, column %2: &quot;%3&quot; is not a number.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Запись %1, столбец %2: «%3» не дата.</source>
        <translation>Record %1, column %2: &quot;%3&quot; is not a date.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Программа %1 не запустилась: %2</source>
        <translation>Program %1 did not start: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Программа mdb-export не закончила чтение файла
%1
за %2 с.</source>
        <translation>mdb-export did not finish reading the file
%1
within %2 s.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Программа mdb-export не смогла прочитать таблицу %1 из файла
%2
%3</source>
        <translation>mdb-export could not read table %1 from the file
%2
%3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Файл
%1
не удалось прочитать: %2</source>
        <translation>The file
%1
could not be read: %2</translation>
    </message>
</context>
<context>
    <name>MeasurementCheck</name>
    <message>
        <location filename="../../src/sensorbase/measurement_entry.cpp" line="+64"/>
        <source>Поле %1 пусто.
Введите число, например 0 или %2. Запись не добавлена.</source>
        <translation>Field %1 is empty.
Enter a number, for example 0 or %2. The record was not added.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>В поле %1 не число: «%2».
Введите число, например 0 или %3. Запись не добавлена.</source>
        <translation>Field %1 does not hold a number: &quot;%2&quot;.
Enter a number, for example 0 or %3. The record was not added.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1
Запись не добавлена.</source>
        <translation>%1
The record was not added.</translation>
    </message>
</context>
<context>
    <name>MonitorCommand</name>
    <message>
        <location filename="../../src/ctl/monitor_command.cpp" line="+145"/>
        <source>Защита снята.</source>
        <translation>Protection cleared.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сработала защита: %1</source>
        <translation>Protection tripped: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Контроллер пропал.</source>
        <translation>The controller is gone.</translation>
    </message>
</context>
<context>
    <name>ParameterCompare</name>
    <message>
        <location filename="../../src/settings_file/parameter_compare.cpp" line="+59"/>
        <source>Сравнение загруженных параметров с прибором:</source>
        <translation>Comparing the loaded parameters with the device:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не удалось прочитать из прибора: %1</source>
        <translation>Could not read from the device: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: в файле %2, в приборе %3</source>
        <translation>%1: in the file %2, in the device %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (не записывается при прошивке)</source>
        <translation> (not written by the transfer)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (группа не отмечена)</source>
        <translation> (group not checked)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>В прочитанных разделах отличий нет.</source>
        <translation>No differences in the sections read.</translation>
    </message>
    <message>
        <location filename="../../src/ctl/settings_command.cpp" line="+116"/>
        <location filename="../../src/settings_file/parameter_compare.cpp" line="-1"/>
        <source>Отличий нет: прибор уже хранит эти значения.</source>
        <translation>No differences: the device already holds these values.</translation>
    </message>
</context>
<context>
    <name>ProtectionReport</name>
    <message>
        <location filename="../../src/service/service_tools/protection_levels.cpp" line="+26"/>
        <source>Ток Const: </source>
        <translation>Const current: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток замыкания Var: </source>
        <translation>Var short-circuit current: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение замыкания Var: </source>
        <translation>Var short-circuit voltage: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток замыкания Var Const: </source>
        <translation>Var Const short-circuit current: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение замыкания Var Const: </source>
        <translation>Var Const short-circuit voltage: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток обрыва катушки подачи: </source>
        <translation>Delivery coil open-circuit current: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки опережения VE: </source>
        <translation>VE advance coil current limit: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки опережения PE: </source>
        <translation>PE advance coil current limit: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки подачи VE: </source>
        <translation>VE delivery coil current limit: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения катушки подачи PE: </source>
        <translation>PE delivery coil current limit: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Данные сохранены!</source>
        <translation>Data saved!</translation>
    </message>
</context>
<context>
    <name>RackCalibrationText</name>
    <message>
        <location filename="../../src/service/user_settings/rack_calibration.cpp" line="+128"/>
        <source>Отношение VAR Макс: %1</source>
        <translation>VAR ratio, max: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущее положение Макс: %1</source>
        <translation>Current position, max: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отношение VAR Мин: %1</source>
        <translation>VAR ratio, min: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущее положение Мин: %1</source>
        <translation>Current position, min: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--------------- Коэффициент VE ---------------</source>
        <translation>--------------- VE coefficients ---------------</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--------------- Коэффициент PE ---------------</source>
        <translation>--------------- PE coefficients ---------------</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--------------- Коэффициент ZEX ---------------</source>
        <translation>--------------- ZEX coefficients ---------------</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Калибровка насоса VE</source>
        <translation>VE pump calibration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка насоса PE</source>
        <translation>PE pump calibration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка насоса ZEXEL</source>
        <translation>ZEXEL pump calibration</translation>
    </message>
</context>
<context>
    <name>RestoreTablesCommand</name>
    <message>
        <location filename="../../src/ctl/restore_tables_command.cpp" line="+32"/>
        <source>В контроллер %1 будут записаны из файла %2 таблицы регулятора VE и PE; затем контроллер применит параметры.</source>
        <translation>The regulator tables VE and PE of the file %2 will be written into controller %1; the controller then applies its parameters.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Записать?</source>
        <translation>Write?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ничего не записано.</source>
        <translation>Nothing was written.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Таблицы регулятора из файла %1 не записаны</source>
        <translation>The regulator tables of the file %1 were not written</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Таблицы регулятора из файла %1 записаны.</source>
        <translation>The regulator tables of the file %1 are written.</translation>
    </message>
</context>
<context>
    <name>SensorBase</name>
    <message>
        <location filename="../../src/sensorbase/sensor_base.cpp" line="+180"/>
        <source>База данных: сервер недоступен</source>
        <translation>Database: server unavailable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База данных: подключена</source>
        <translation>Database: connected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База данных: нет подключения</source>
        <translation>Database: not connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База данных:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>В системе нет драйвера базы данных SQLite для Qt.
Установите пакет %1 и перезапустите программу.</source>
        <translation>The Qt SQLite database driver is not installed.
Install the %1 package and restart the program.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не удалось создать папку базы обмеров
%1
Проверьте, что эта папка доступна для записи.</source>
        <translation>Could not create the measurement database folder
%1
Check that this folder is writable.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось открыть базу обмеров
%1
Причина: %2
Проверьте, что файл и его папка доступны для записи.</source>
        <translation>Could not open the measurement database
%1
Reason: %2
Check that the file and its folder are writable.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>В системе нет драйвера базы данных PostgreSQL для Qt.
Установите пакет %1 и перезапустите программу.</source>
        <translation>The Qt PostgreSQL database driver is not installed.
Install the %1 package and restart the program.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Не удалось подключиться к серверу базы обмеров
%1

Причина: %2

Проверьте адрес сервера, порт, имя базы и пользователя (меню «База», пункт «Подключение...»). Пароль программа не хранит: запишите его в файл паролей PostgreSQL (~/.pgpass).</source>
        <translation>Could not connect to the measurement database server
%1

Reason: %2

Check the server address, port, database name and user (menu &quot;Database&quot;, item &quot;Connection...&quot;). The program does not store the password: put it in the PostgreSQL password file (~/.pgpass).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>База обмеров
%1
не открывается: %2
Проверьте, что это файл базы SQLite и что он доступен для записи. Если файл испорчен, переименуйте его: программа создаст новую пустую базу.</source>
        <translation>The measurement database
%1
cannot be opened: %2
Check that it is an SQLite database file and that it is writable. If the file is damaged, rename it: the program will create a new, empty database.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>На сервере %1 не удалось создать таблицу IndSense: %2
Попросите администратора сервера создать её или дать пользователю право на это.</source>
        <translation>Could not create the IndSense table on server %1: %2
Ask the server administrator to create it or to give the user the right to do so.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>В комментарии нулевой символ (NUL): база не примет такой текст. Удалите этот символ.</source>
        <translation>The comment contains a null character (NUL): the database will not take such a text. Remove that character.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>В поле TempStr3 нулевой символ (NUL): база не примет такой текст. Удалите этот символ.</source>
        <translation>The field TempStr3 contains a null character (NUL): the database will not take such a text. Remove that character.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Комментарий длиннее %1 знаков (в нём %2): сократите его.</source>
        <translation>The comment is longer than %1 characters (it has %2): shorten it.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Сервер базы обмеров недоступен; программа подключится к нему снова при следующем действии.

%1</source>
        <translation>The measurement database server is unavailable; the program will connect to it again at the next action.

%1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>База обмеров не подключена.
Откройте окно заново или проверьте подключение (меню «База», пункт «Подключение...»).</source>
        <translation>The measurement database is not connected.
Reopen the window or check the connection (menu &quot;Database&quot;, item &quot;Connection...&quot;).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>нет связи с сервером</source>
        <translation>no connection to the server</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сервер базы обмеров недоступен; программа подключится к нему снова при следующем действии.</source>
        <translation>The measurement database server is unavailable; the program will connect to it again at the next action.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>причина неизвестна</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+3"/>
        <source>Список групп не прочитан: %1</source>
        <translation>Group list not read: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+4"/>
        <source>Записи группы не прочитаны: %1</source>
        <translation>Group records not read: %1</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+8"/>
        <source>Запись не добавлена: %1</source>
        <translation>Record not added: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+6"/>
        <location line="+15"/>
        <location line="+8"/>
        <source>Записи не добавлены: %1</source>
        <translation>Records not added: %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>запись %1: %2</source>
        <translation>record %1: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+3"/>
        <source>Запись не удалена: %1</source>
        <translation>Record not deleted: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Группа не удалена: %1</source>
        <translation>Group not deleted: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>Группа не переименована: %1</source>
        <translation>Group not renamed: %1</translation>
    </message>
</context>
<context>
    <name>SessionCatalogueTexts</name>
    <message>
        <location filename="../../src/recorder/session_catalogue.cpp" line="+25"/>
        <source>Не удалось удалить %1: %2</source>
        <translation>Could not delete %1: %2</translation>
    </message>
</context>
<context>
    <name>SessionCsvTexts</name>
    <message>
        <location filename="../../src/recorder/session_csv.cpp" line="+22"/>
        <source>Экспорт прерван</source>
        <translation>Export stopped</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Не удалось записать %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>SessionFileTexts</name>
    <message>
        <location filename="../../src/recorder/session_file.cpp" line="+21"/>
        <source>Файл %1 не найден</source>
        <translation>File %1 not found</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 не является файлом записи сеанса</source>
        <translation>%1 is not a session recording</translation>
    </message>
</context>
<context>
    <name>SessionReaderTexts</name>
    <message>
        <location filename="../../src/recorder/session_reader.cpp" line="+20"/>
        <source>В файле записи нет времени её начала</source>
        <translation>The recording has no start time</translation>
    </message>
</context>
<context>
    <name>SessionRecorderTexts</name>
    <message>
        <location filename="../../src/recorder/session_recorder.cpp" line="+22"/>
        <source>Не удалось создать файл записи %1: %2</source>
        <translation>Could not create the recording %1: %2</translation>
    </message>
</context>
<context>
    <name>SessionWriterTexts</name>
    <message>
        <location filename="../../src/recorder/session_writer.cpp" line="+22"/>
        <source>Пропущено команд: %1</source>
        <translation>Commands missed: %1</translation>
    </message>
</context>
<context>
    <name>SettingsCaptions</name>
    <message>
        <location filename="../../src/settings_file/settings_captions.cpp" line="+29"/>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 мА</source>
        <translation>%1 mA</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 мВ</source>
        <translation>%1 mV</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;П&quot; часть</source>
        <translation>&quot;P&quot; part</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;Д&quot; часть</source>
        <translation>&quot;D&quot; part</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;И&quot; часть</source>
        <translation>&quot;I&quot; part</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Регулятор, индуктивный датчик: %1</source>
        <translation>Regulator, inductive sensor: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Регулятор, резистивный датчик: %1</source>
        <translation>Regulator, resistive sensor: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Синус: амплитуда</source>
        <translation>Sine: amplitude</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Синус: смещение</source>
        <translation>Sine: offset</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Синус: точек в периоде</source>
        <translation>Sine: points per period</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ЦАП датчика температуры</source>
        <translation>Temperature sensor DAC</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Калибровка %1: %2</source>
        <translation>Calibration %1: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Рейка %1: минимум</source>
        <translation>Rack %1: minimum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Рейка %1: максимум</source>
        <translation>Rack %1: maximum</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Замыкание CONST: ток</source>
        <translation>CONST short circuit: current</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Замыкание VAR: ток</source>
        <translation>VAR short circuit: current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание VAR: амплитуда</source>
        <translation>VAR short circuit: amplitude</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Замыкание CONST VAR: ток</source>
        <translation>CONST VAR short circuit: current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание CONST VAR: амплитуда</source>
        <translation>CONST VAR short circuit: amplitude</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Обрыв силовой катушки: ток</source>
        <translation>Power coil break: current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения опережения VE</source>
        <translation>Advance current limit VE</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ток ограничения опережения PE</source>
        <translation>Advance current limit PE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения подачи VE</source>
        <translation>Delivery current limit VE</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ток ограничения подачи PE</source>
        <translation>Delivery current limit PE</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Общий делитель</source>
        <translation>Common divider</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ограничение суммы</source>
        <translation>Sum limit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Зона макс. воздействия</source>
        <translation>Maximum action zone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Максимум уставки</source>
        <translation>Setpoint maximum</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ПИД %1, индуктивный датчик: %2</source>
        <translation>PID %1, inductive sensor: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ПИД %1, резистивный датчик: %2</source>
        <translation>PID %1, resistive sensor: %2</translation>
    </message>
</context>
<context>
    <name>SettingsCommand</name>
    <message>
        <location filename="../../src/ctl/settings_command.cpp" line="-50"/>
        <source>Настройки контроллера сохранены в файл %1.</source>
        <translation>The controller&apos;s settings were saved to the file %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Файл не записан: прибор не ответил на чтение разделов %1</source>
        <translation>The file was not written: the controller did not answer the reads of the sections %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Прибор не ответил на чтение разделов %1</source>
        <translation>The controller did not answer the reads of the sections %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>не записывается</source>
        <translation>not written</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>записывается</source>
        <translation>written</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>группа не выбрана</source>
        <translation>group not chosen</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>В контроллер %1 будут записаны из файла %2:</source>
        <translation>Will be written to the controller %1 from the file %2:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>серийный номер %1 (без изменений)</source>
        <translation>serial number %1 (unchanged)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Записать?</source>
        <translation>Write?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ничего не записано.</source>
        <translation>Nothing was written.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Запись из файла %1 не удалась</source>
        <translation>Writing from the file %1 failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Записано в контроллер из файла %1.</source>
        <translation>Written to the controller from the file %1.</translation>
    </message>
</context>
<context>
    <name>SettingsDocument</name>
    <message>
        <location filename="../../src/settings_file/settings_document.cpp" line="+214"/>
        <source>Файл пуст: в нём нет документа настроек.</source>
        <translation>The file is empty: it holds no settings document.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Элементы документа вложены слишком глубоко (строка %1).</source>
        <translation>The document&apos;s elements are nested too deeply (line %1).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Документ не является файлом настроек прибора: корневой элемент %1 (строка %2) вместо Setings.</source>
        <translation>The document is not a device settings file: root element %1 (line %2) instead of Setings.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Раздел %1 (строка %2) встречается в документе повторно.</source>
        <translation>Section %1 (line %2) occurs more than once in the document.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Раздел %1, элемент %2 (строка %3): элемент встречается в разделе повторно.</source>
        <translation>Section %1, element %2 (line %3): the element occurs more than once in the section.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Раздел %1, элемент %2 (строка %3): вместо числа элемент содержит вложенные элементы.</source>
        <translation>Section %1, element %2 (line %3): the element holds nested elements instead of a number.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Раздел %1, элемент %2 (строка %3): нет значения.</source>
        <translation>Section %1, element %2 (line %3): no value.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Раздел %1, элемент %2 (строка %3): «%4» не является целым десятичным числом.</source>
        <translation>Section %1, element %2 (line %3): &quot;%4&quot; is not a decimal integer.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Раздел %1, элемент %2 (строка %3): число %4 вне допустимого диапазона (от %5 до %6).</source>
        <translation>Section %1, element %2 (line %3): the number %4 is out of range (%5 to %6).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Раздел %1 (строка %2): нет элемента %3.</source>
        <translation>Section %1 (line %2): no element %3.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Документ не является правильным XML (строка %1, столбец %2): %3</source>
        <translation>The document is not well-formed XML (line %1, column %2): %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>В документе нет раздела %1.</source>
        <translation>The document has no section %1.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../../src/settings_file/settings_exchange.cpp" line="+74"/>
        <source>Параметры не сохранены: прибор не ответил на чтение разделов: %1. Файл %2 не записан.</source>
        <translation>Parameters not saved: the device did not answer when these sections were read: %1. File %2 was not written.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write file %1: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+7"/>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation>Could not read file %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Файл %1 не является файлом настроек прибора: он больше 16 МБ.</source>
        <translation>File %1 is not a device settings file: it is larger than 16 MB.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры из файла %1 не открыты.
%2</source>
        <translation>Parameters from file %1 were not opened.
%2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Параметры  сохранены в файл...</source>
        <translation>Parameters saved to file...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры открыты...</source>
        <translation>Parameters opened...</translation>
    </message>
</context>
<context>
    <name>UpdaterHandOver</name>
    <message>
        <location filename="../../src/update/app_update/updater_handover.cpp" line="+116"/>
        <source>у параметра %1 нет значения</source>
        <translation>option %1 has no value</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>адрес описания обновления не http или https: %1</source>
        <translation>the update description address is not http or https: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>версия не в виде a.b.c.d: %1</source>
        <translation>the version is not in the form a.b.c.d: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>пустое имя продукта</source>
        <translation>empty product name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>неизвестный параметр: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>нужны параметры -lxml &lt;адрес&gt; и -name &lt;продукт&gt;</source>
        <translation>options -lxml &lt;address&gt; and -name &lt;product&gt; are required</translation>
    </message>
</context>
<context>
    <name>VersionDocument</name>
    <message>
        <location filename="../../src/update/app_update/version_document.cpp" line="+40"/>
        <source>неверный адрес пакета</source>
        <translation>invalid package address</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>неверный размер пакета</source>
        <translation>invalid package size</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>неверная сумма SHA-256 пакета</source>
        <translation>invalid package SHA-256 checksum</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>неверная подпись пакета</source>
        <translation>invalid package signature</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>номер версии не является числом: «%1»</source>
        <translation>the version number is not a number: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>документ повреждён: %1 (строка %2)</source>
        <translation>the document is damaged: %1 (line %2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>в документе нет элемента «%1»</source>
        <translation>the document has no element &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>в документе нет номера версии</source>
        <translation>the document has no version number</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>описание пакета повреждено: %1</source>
        <translation>the package description is damaged: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>нет пакета %1 для %2 %3</source>
        <translation>no %1 package for %2 %3</translation>
    </message>
</context>
<context>
    <name>vepe::AboutBox</name>
    <message>
        <location filename="../../src/auxiliary/about_box.cpp" line="+101"/>
        <source>Версия ПО устройства: %1</source>
        <translation>Device firmware version: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Версия программы: %1</source>
        <translation>Software version: %1</translation>
    </message>
</context>
<context>
    <name>vepe::AppUpdateOfferWindow</name>
    <message>
        <location filename="../../src/update/app_update/update_offer_window.cpp" line="+45"/>
        <source>Обновление программы...</source>
        <translation>Software update...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Обновление программы ПК</source>
        <translation>PC software update</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версии</source>
        <translation>Versions</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ОБНОВИТЬ</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Не напоминать мне про эту версию</source>
        <translation>Don&apos;t remind me about this version</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Текущая версия:</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия обновления:</source>
        <translation>Update version:</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+7"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write file %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось запустить программу обновления %1.</source>
        <translation>Could not start the updater %1.</translation>
    </message>
</context>
<context>
    <name>vepe::BaseConnectionDialog</name>
    <message>
        <location filename="../../src/sensorbase/connection_dialog.cpp" line="+29"/>
        <source>Подключение к базе обмеров</source>
        <translation>Measurement database connection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Файл на этом компьютере</source>
        <translation>File on this computer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сервер PostgreSQL (общая база нескольких стендов)</source>
        <translation>PostgreSQL server (database shared by several benches)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Сервер</source>
        <translation>Server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База</source>
        <translation>Database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пароль программа не хранит. Если сервер его спрашивает, запишите его в файл паролей PostgreSQL ~/.pgpass (строка «сервер:порт:база:пользователь:пароль», права 0600).</source>
        <translation>The program does not store the password. If the server asks for one, put it in the PostgreSQL password file ~/.pgpass (line &quot;server:port:database:user:password&quot;, permissions 0600).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Подключить</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Укажите базу данных и пользователя сервера.</source>
        <translation>Give the server&apos;s database and user.</translation>
    </message>
</context>
<context>
    <name>vepe::BaseTableModel</name>
    <message>
        <location filename="../../src/sensorbase/base_table_model.cpp" line="+88"/>
        <source>(без комментария)</source>
        <translation>(no comment)</translation>
    </message>
</context>
<context>
    <name>vepe::BoundedFetch</name>
    <message>
        <location filename="../../src/update/app_update/bounded_fetch.cpp" line="+21"/>
        <source>нет ответа за %1 с</source>
        <translation>no response within %1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>нет ответа за %1 с: получено только %2 байт</source>
        <translation>no complete answer within %1 s: only %2 bytes received</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сервер молчит дольше %1 с</source>
        <translation>server silent for more than %1 s</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>адрес не http или https: %1</source>
        <translation>address is not http or https: %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>отменено</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>перенаправление на другую схему: %1</source>
        <translation>redirect to another scheme: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+54"/>
        <source>ответ сервера %1</source>
        <translation>server response %1</translation>
    </message>
    <message>
        <location line="-46"/>
        <location line="+18"/>
        <source>ответ длиннее %1 байт</source>
        <translation>response longer than %1 bytes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>не удалось записать: %1</source>
        <translation>write failed: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>ответ сервера неполон</source>
        <translation>server response incomplete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>перенаправление не удалось: %1</source>
        <translation>redirect failed: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>ответ без статуса HTTP</source>
        <translation>response without HTTP status</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ответ оборван: %1 из %2 байт</source>
        <translation>response cut off: %1 of %2 bytes</translation>
    </message>
</context>
<context>
    <name>vepe::ButtonTestWindow</name>
    <message>
        <location filename="../../src/diagnostics/button_test/button_test_window.cpp" line="+50"/>
        <source>Тест кнопок</source>
        <translation>Button test</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Кнопки и энкодер</source>
        <translation>Buttons and encoders</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+13"/>
        <source>Кнопка 1</source>
        <translation>Button 1</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+13"/>
        <source>Кнопка 2</source>
        <translation>Button 2</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+13"/>
        <source>Кнопка 3</source>
        <translation>Button 3</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Энкодер 1, нажатие</source>
        <translation>Encoder 1, push</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Энкодер 2, нажатие</source>
        <translation>Encoder 2, push</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Энкодер 1, поворот вправо</source>
        <translation>Encoder 1, turn right</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Энкодер 1, поворот влево</source>
        <translation>Encoder 1, turn left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Энкодер 2, поворот вправо</source>
        <translation>Encoder 2, turn right</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Энкодер 2, поворот влево</source>
        <translation>Encoder 2, turn left</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Энкодера 1</source>
        <translation>Encoder 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Энкодера 2</source>
        <translation>Encoder 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>нажата</source>
        <translation>pressed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>отпущена</source>
        <translation>released</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>поворот</source>
        <translation>turning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>покой</source>
        <translation>idle</translation>
    </message>
</context>
<context>
    <name>vepe::ChartDecorations</name>
    <message>
        <location filename="../../src/charts/chart_decorations.cpp" line="+30"/>
        <source>Уставка: %1 мВ</source>
        <translation>Setpoint: %1 mV</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Мин/Mакс: %1 мВ</source>
        <translation>Min/Max: %1 mV</translation>
    </message>
</context>
<context>
    <name>vepe::CommandLine</name>
    <message>
        <location filename="../../src/console/command_line.cpp" line="+117"/>
        <source>После параметра %1 нужно его значение.</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Неизвестный параметр: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Лишний аргумент: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Использование: %1 [параметры]
Пульт стенда для проверки топливных насосов высокого давления.

Параметры:
  --demo                начать с демо-контроллера
  --virtual-link ПУТЬ   контроллер на виртуальной линии: сокет ПУТЬ
                        (или переменная окружения VEPE_VIRTUAL_LINK)
  -qjx                  начать в инженерном режиме (наборы клавиш
                        инженерного режима: man vepe-console)
  -h, --help            показать эту справку и выйти
  --version             показать версию и выйти

Параметры Qt (-platform, -display, -style и другие) принимаются как обычно.
</source>
        <translation>Usage: %1 [options]
Console of the test bench for diesel fuel-injection pumps.

Options:
  --demo                start on the demo controller
  --virtual-link PATH   the controller on the virtual link: socket PATH
                        (or the environment variable VEPE_VIRTUAL_LINK)
  -qjx                  start in the engineering mode (its typed key
                        sequences: man vepe-console)
  -h, --help            print this help and exit
  --version             print the version and exit

Qt options (-platform, -display, -style and others) are accepted as usual.
</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Нет дисплея для окон программы (не заданы ни DISPLAY, ни WAYLAND_DISPLAY).
  - На рабочем столе запустите программу из терминала этого рабочего стола.
  - По SSH подключитесь с пересылкой X (ssh -X) и запустите её снова.
  - Без экрана окна можно сохранить в файлы PNG: scripts/screenshots.sh
    из папки исходников (снимки появятся в build/screenshots/).
</source>
        <translation>No display for the program&apos;s windows (neither DISPLAY nor WAYLAND_DISPLAY is set).
  - On a desktop, start the program from a terminal of that desktop.
  - Over SSH, connect with X forwarding (ssh -X) and start it again.
  - Without a screen, the windows can be saved as PNG files: scripts/screenshots.sh
    from the source folder (the shots appear in build/screenshots/).
</translation>
    </message>
</context>
<context>
    <name>vepe::Console</name>
    <message>
        <location filename="../../src/console/console.cpp" line="+69"/>
        <source>Загрузка внутренних ресурсов</source>
        <translation>Loading internal resources</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Загрузка главного окна</source>
        <translation>Loading main window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна системных настроек</source>
        <translation>Loading system settings window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна обновления ПО устройства</source>
        <translation>Loading firmware update window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна контрольных значений</source>
        <translation>Loading check values window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна сообщений защиты</source>
        <translation>Loading protection alarm window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна настроек программы</source>
        <translation>Loading program settings window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна запуска двигателя</source>
        <translation>Loading engine start window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна обновления ПО</source>
        <translation>Loading software update window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна о программе</source>
        <translation>Loading About window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна сообщений</source>
        <translation>Loading message window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка окна теста устройства</source>
        <translation>Loading device test window</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Загрузка окна быстрого ввода</source>
        <translation>Loading quick input window</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Обновление ПО устройства</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Запись сеанса</source>
        <translation>Record session</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Записывать каждый сеанс</source>
        <translation>Record every session</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Записанные сеансы...</source>
        <translation>Recorded sessions...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Обновление программы</source>
        <translation>Software update</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Внутренние настройки</source>
        <translation>Internal settings</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Внутренние показания</source>
        <translation>Internal readings</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Журнал обмена</source>
        <translation>Communication log</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>vepe::ControlValuesWindow</name>
    <message>
        <location filename="../../src/diagnostics/control_values/control_values_window.cpp" line="+31"/>
        <location line="+17"/>
        <source>Контрольные значения</source>
        <translation>Check values</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Функции</source>
        <translation>Functions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База обмеров</source>
        <translation>Measurement database</translation>
    </message>
</context>
<context>
    <name>vepe::ExchangeLogModel</name>
    <message>
        <location filename="../../src/diagnostics/exchange_log/exchange_log_model.cpp" line="+58"/>
        <source>  (сбой)</source>
        <translation>  (failed)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Обмен не удался</source>
        <translation>Exchange failed</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Байты</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>vepe::ExchangeLogWindow</name>
    <message>
        <location filename="../../src/diagnostics/exchange_log/exchange_log_window.cpp" line="+34"/>
        <source>Журнал обмена</source>
        <translation>Communication log</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтр по команде: 2/17, ReadPod…</source>
        <translation>Filter by command: 2/17, ReadPod…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фильтр по команде</source>
        <translation>Filter by command</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Отчёты обмена с прибором</source>
        <translation>Reports exchanged with the device</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Сохранить журнал обмена</source>
        <translation>Save communication log</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текст (*.log *.txt)</source>
        <translation>Text (*.log *.txt)</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Не показано отчётов (пауза или переполнение): %1</source>
        <translation>Reports not shown (pause or overflow): %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Журнал не сохранён в %1: %2</source>
        <translation>Log not saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>vepe::FirmwareUpdate</name>
    <message>
        <location filename="../../src/update/firmware/firmware_update.cpp" line="+125"/>
        <source>Переход в режим загрузчика...</source>
        <translation>Switching to the bootloader...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Прибор не перешёл в режим загрузчика за %1 с. Выключите и включите прибор, затем повторите обновление.</source>
        <translation>The device did not enter its bootloader within %1 s. Switch the device off and on, then repeat the update.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Сохранение параметров прибора...</source>
        <translation>Saving the device parameters...</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Параметры сохранены: %1</source>
        <translation>Parameters saved: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Обновление программы устройства</source>
        <translation>Device firmware update</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Обновление ПО...</source>
        <translation>Updating firmware...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Обновление загрузчика...</source>
        <translation>Updating bootloader...</translation>
    </message>
    <message>
        <location line="+47"/>
        <location line="+23"/>
        <source>Обновление остановлено</source>
        <translation>Update stopped</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Обновлено успешно</source>
        <translation>Update successful</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Обновлено с ошибкой</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Ожидание готовности загрузчика...</source>
        <translation>Waiting for the bootloader to be ready...</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Применение параметров</source>
        <translation>Applying parameters</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Параметры применены</source>
        <translation>Parameters applied</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Прибор не вернулся в рабочую программу за %1 с. Выключите и включите прибор; если он не запустится, повторите обновление.</source>
        <translation>The device did not restart into its firmware within %1 s. Switch the device off and on; if it does not start, repeat the update.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Загрузчик не сообщил о готовности за %1 с. Выключите и включите прибор, затем повторите обновление.</source>
        <translation>The bootloader did not report ready within %1 s. Switch the device off and on, then repeat the update.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Таблицы регулятора из резервной копии записаны</source>
        <translation>Regulator tables restored from the backup</translation>
    </message>
</context>
<context>
    <name>vepe::FirmwareUpdateWindow</name>
    <message>
        <location filename="../../src/update/firmware_update_window.cpp" line="+32"/>
        <source>Zarvo VE-1 Обновление ПО устройства</source>
        <translation>Zarvo VE-1 Firmware update</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Обновление программы устройства</source>
        <translation>Device firmware update</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версии</source>
        <translation>Versions</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ход передачи</source>
        <translation>Transfer progress</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ОБНОВИТЬ
ПО УСТРОЙСТВА</source>
        <translation>UPDATE
FIRMWARE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ФАЙЛ
КОНФИГУРАЦИИ</source>
        <translation>CONFIGURATION
FILE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ВЕРНУТЬ ТАБЛИЦЫ
РЕГУЛЯТОРА</source>
        <translation>RESTORE
REGULATOR TABLES</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Записать в прибор таблицы регулятора из резервной копии, сохранённой перед обновлением</source>
        <translation>Write the regulator tables from the backup saved before the update back into the device</translation>
    </message>
    <message>
        <location line="+131"/>
        <location line="+16"/>
        <source>Файл конфигурации</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Файл конфигурации (.hupd) (*.hupd)</source>
        <translation>Configuration file (.hupd) (*.hupd)</translation>
    </message>
    <message>
        <location line="-69"/>
        <source>Доступно обновление ПО устройства: v.%1.%2.%3.%4</source>
        <translation>Device firmware update available: v.%1.%2.%3.%4</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> критическое обновление.</source>
        <translation> critical update.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>В демо-режиме обновление ПО устройства недоступно.</source>
        <translation>Device firmware cannot be updated in demo mode.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Данная версия ПО не поддерживает эту функцию.</source>
        <translation>This firmware version does not support this function.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Передать в прибор файл конфигурации %1 (%2 байт)?</source>
        <translation>Send the configuration file %1 (%2 bytes) to the device?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Файл пуст.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Прибор перейдёт в режим загрузчика, загрузчик сам проверит файл. После передачи прибор останется в режиме загрузчика, пока его не выключат и не включат снова.</source>
        <translation>The device will switch to its bootloader, which checks the file itself. After the transfer the device stays in its bootloader until it is switched off and on again.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Файл конфигурации передан. Прибор в режиме загрузчика: чтобы вернуться в рабочую программу, выключите и включите прибор.</source>
        <translation>Configuration file sent. The device is in its bootloader: switch it off and on to return to its firmware.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+36"/>
        <location line="+35"/>
        <location line="+3"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-73"/>
        <source>Не удалось прочитать файл %1:
%2</source>
        <translation>Cannot read the file %1:
%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Резервная копия</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Параметры прибора не удалось сохранить перед обновлением:
%1

После обновления таблицы регулятора будут заменены заводскими. Продолжить обновление без резервной копии?</source>
        <translation>The device parameters could not be saved before the update:
%1

After the update the regulator tables will be replaced by the factory ones. Continue the update without a backup?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Резервная копия: %1 (папка %2)</source>
        <translation>Backup: %1 (folder %2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Таблицы регулятора из резервной копии записать не удалось. Резервная копия: %1</source>
        <translation>The regulator tables from the backup could not be written. Backup: %1</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Ошибка ревизия файла настроек.</source>
        <translation>Settings file revision error.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ошибка обновления!</source>
        <translation>Update error!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>- Проверьте, подключен ли кабель USB, если нет, то подключите его  и повторите операцию заново.</source>
        <translation>- Check that the USB cable is connected; if not, connect it and repeat the operation.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>- Проверьте, включено ли устройство, если нет, то включите его и повторите операцию заново.</source>
        <translation>- Check that the device is switched on; if not, switch it on and repeat the operation.</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>%1 из %2 байт, осталось %3 с</source>
        <translation>%1 of %2 bytes, %3 s left</translation>
    </message>
</context>
<context>
    <name>vepe::InputField</name>
    <message>
        <location filename="../../src/console/input/input_field.cpp" line="+148"/>
        <source>не больше %1</source>
        <translation>at most %1</translation>
    </message>
</context>
<context>
    <name>vepe::InputKeypad</name>
    <message>
        <location filename="../../src/console/input/input_keypad.cpp" line="+37"/>
        <location line="+4"/>
        <source>Цифра %1</source>
        <translation>Digit %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Десятичный разделитель</source>
        <translation>Decimal separator</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DELETE</source>
        <translation>DELETE</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ввод</source>
        <translation>Enter</translation>
    </message>
</context>
<context>
    <name>vepe::InternalValuesChart</name>
    <message>
        <location filename="../../src/charts/internal_values/internal_values_chart.cpp" line="+128"/>
        <source>FIGraf</source>
        <translation>FIGraf</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Масштаб по горизонтали</source>
        <translation>Horizontal scale</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Внутренние сигналы регулятора</source>
        <translation>Regulator internal signals</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>IntSumm</source>
        <translation>IntSumm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_P</source>
        <translation>PID_P</translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_D</source>
        <translation>PID_D</translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>PID_I</source>
        <translation>PID_I</translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+41"/>
        <location line="+8"/>
        <source>Ret</source>
        <translation>Ret</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Масштабирование</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <location line="-110"/>
        <location line="+1"/>
        <source>Масштаб по вертикали</source>
        <translation>Vertical scale</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Текущие значения</source>
        <translation>Current values</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Значение P: %1</source>
        <translation>P value: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение D: %1</source>
        <translation>D value: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение I: %1</source>
        <translation>I value: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение Ret: %1</source>
        <translation>Ret value: %1</translation>
    </message>
</context>
<context>
    <name>vepe::LiveChart</name>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_frame.cpp" line="+85"/>
        <source>Положение рейки подачи</source>
        <translation>Delivery rack position</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>мВ</source>
        <translation>mV</translation>
    </message>
    <message>
        <location line="+66"/>
        <location filename="../../src/charts/live_chart/live_chart_sampling.cpp" line="+41"/>
        <source>ПУСК</source>
        <translation>START</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>СМЕЩЕНИЕ ПО
ГОРИЗОНТАЛИ</source>
        <translation>HORIZONTAL
SHIFT</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Смещение по горизонтали</source>
        <translation>Horizontal shift</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>АВТО</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Автоматическое перемещение рейки</source>
        <translation>Automatic rack movement</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../src/charts/live_chart/live_chart_movement.cpp" line="+108"/>
        <source>Авто-перемещение рейки</source>
        <translation>Automatic rack movement</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Время одного перемещения, с</source>
        <translation>Duration of one movement, s</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_movement.cpp" line="+1"/>
        <source>Авто-перемещение не включено: начальное и конечное положения рейки в контроллере совпадают (%1 мВ).</source>
        <translation>Automatic movement not started: the start and end rack positions in the controller are the same (%1 mV).</translation>
    </message>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_sampling.cpp" line="-11"/>
        <source>СТОП</source>
        <translation>STOP</translation>
    </message>
</context>
<context>
    <name>vepe::LiveChartPlot</name>
    <message>
        <location filename="../../src/charts/live_chart/live_chart_plot.cpp" line="+27"/>
        <source>Отменить увеличение</source>
        <translation>Undo zoom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить данные в CSV...</source>
        <translation>Save data as CSV...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить изображение PNG...</source>
        <translation>Save PNG image...</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Сохранение</source>
        <translation>Saving</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Не удалось сохранить файл:
%1</source>
        <translation>Could not save the file:
%1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сохранить данные графика</source>
        <translation>Save chart data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить изображение графика</source>
        <translation>Save chart image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
</context>
<context>
    <name>vepe::MainWindow</name>
    <message>
        <location filename="../../src/console/main_window/main_window_controls.cpp" line="+248"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Прибор будет перезагружен! Продолжить?</source>
        <translation>The device will be restarted! Continue?</translation>
    </message>
    <message>
        <location filename="../../src/console/main_window/main_window_layout.cpp" line="+134"/>
        <source>Функции</source>
        <translation>Functions</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Демо режим</source>
        <translation>&amp;Demo mode</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>СБРОС В НОЛЬ</source>
        <translation>RESET TO ZERO</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Управление</source>
        <translation>Controls</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Перемещение реек</source>
        <translation>Rack movement</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>  Управление</source>
        <translation>  Controls</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ФИКС</source>
        <translation>PIN</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>АВТО</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автоматический режим управления</source>
        <translation>Automatic control mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РУЧ</source>
        <translation>MAN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим управления</source>
        <translation>Control mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ИНД</source>
        <translation>IND</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>РЕЗ</source>
        <translation>RES</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип датчика насоса</source>
        <translation>Pump sensor type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ВКЛ</source>
        <translation>ON</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ВЫКЛ</source>
        <translation>OFF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Звуковое оповещение</source>
        <translation>Sound alert</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Уставка подачи</source>
        <translation>Delivery setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уменьшить уставку подачи</source>
        <translation>Decrease delivery setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Увеличить уставку подачи</source>
        <translation>Increase delivery setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПЕРЕМЕЩЕНИЕ РЕЙКИ ПОДАЧИ</source>
        <translation>DELIVERY RACK MOVEMENT</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+37"/>
        <source>Уставка опережения</source>
        <translation>Advance setpoint</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Уменьшить уставку опережения</source>
        <translation>Decrease advance setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Увеличить уставку опережения</source>
        <translation>Increase advance setpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПЕРЕМЕЩЕНИЕ РЕЙКИ ОПЕРЕЖЕНИЯ</source>
        <translation>ADVANCE MOVEMENT</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Рейка подачи</source>
        <translation>Delivery rack</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Измеренное, мВ</source>
        <translation>Measured, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уставка, мВ</source>
        <translation>Setpoint, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>Ток катушки, A</source>
        <translation>Coil current, A</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+12"/>
        <source>ИЗМЕНИТЬ</source>
        <translation>CHANGE</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Измеренное положение рейки подачи, мВ</source>
        <translation>Measured delivery rack position, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уставка подачи, мВ</source>
        <translation>Delivery setpoint, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток катушки подачи, A</source>
        <translation>Delivery coil current, A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить уставку подачи</source>
        <translation>Change delivery setpoint</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Опережение</source>
        <translation>Advance</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уставка</source>
        <translation>Setpoint</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ток катушки опережения, A</source>
        <translation>Advance coil current, A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить уставку опережения</source>
        <translation>Change advance setpoint</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+3"/>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Связь с прибором</source>
        <translation>Device link</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Тип датчика</source>
        <translation>Sensor type</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Режим:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <location filename="../../src/console/main_window/main_window.cpp" line="+209"/>
        <source>Язык интерфейса будет изменен.</source>
        <translation>The interface language will be changed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Программа и прибор будут перезагружены. Продолжить?</source>
        <translation>The program and the device will restart. Continue?</translation>
    </message>
</context>
<context>
    <name>vepe::OnOffSlider</name>
    <message>
        <location filename="../../src/widgets/on_off_slider.cpp" line="+46"/>
        <location line="+27"/>
        <source>ВКЛ</source>
        <translation>ON</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+27"/>
        <source>ВЫКЛ</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>vepe::PidPage</name>
    <message>
        <location filename="../../src/service/service_tools/pid_page.cpp" line="+36"/>
        <source>&quot;П&quot; часть</source>
        <translation>&quot;P&quot; term</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;Д&quot; часть</source>
        <translation>&quot;D&quot; term</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&quot;И&quot; часть</source>
        <translation>&quot;I&quot; term</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Общий делитель</source>
        <translation>Common divider</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ограничение суммы</source>
        <translation>Sum limit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Зона макс. воздействия</source>
        <translation>Max. output zone</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Максимум уставки</source>
        <translation>Setpoint maximum</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Интеграл сумма:</source>
        <translation>Integral sum:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>График</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>vepe::PresetPanel</name>
    <message>
        <location filename="../../src/console/input/preset_panel.cpp" line="+67"/>
        <source>УСТАВКИ</source>
        <translation>SETPOINTS</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Изменить уставки</source>
        <translation>Edit setpoints</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Уставка %1 из %2</source>
        <translation>Setpoint %1 of %2</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Уставка %1</source>
        <translation>Setpoint %1</translation>
    </message>
</context>
<context>
    <name>vepe::ProtectionAlarm</name>
    <message>
        <location filename="../../src/console/protection_alarm.cpp" line="+65"/>
        <source>ЗАЩИТА ПО ТОКУ КАТУШКИ ПОДАЧИ</source>
        <translation>DELIVERY COIL OVERCURRENT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАЩИТА ПО ТОКУ КАТУШКИ ОПЕРЕЖЕНИЯ</source>
        <translation>ADVANCE COIL OVERCURRENT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ VAR</source>
        <translation>VAR COIL SHORT CIRCUIT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ОБРЫВ КАТУШКИ VAR</source>
        <translation>VAR COIL OPEN CIRCUIT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ CONST</source>
        <translation>CONST COIL SHORT CIRCUIT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ОБРЫВ КАТУШКИ CONST</source>
        <translation>CONST COIL OPEN CIRCUIT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАМЫКАНИЕ КАТУШКИ CONST и VAR</source>
        <translation>CONST AND VAR COIL SHORT CIRCUIT</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Авария</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>ВНИМАНИЕ!</source>
        <translation>WARNING!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ЗАЩИТА ПО ТОКУ</source>
        <translation>OVERCURRENT PROTECTION</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>СБРОС</source>
        <translation>RESET</translation>
    </message>
</context>
<context>
    <name>vepe::ProtectionPage</name>
    <message>
        <location filename="../../src/service/service_tools/protection_page.cpp" line="+23"/>
        <source>Ток огр, мА</source>
        <translation>I limit, mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Амплитуда, мВ</source>
        <translation>Amplitude, mV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип VE, мА</source>
        <translation>VE type, mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип PE, мА</source>
        <translation>PE type, mA</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Замыкание CONST</source>
        <translation>CONST short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание VAR</source>
        <translation>VAR short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Замыкание CONST  VAR</source>
        <translation>CONST and VAR short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв силовой катушки</source>
        <translation>Power coil open circuit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв CONST</source>
        <translation>CONST open circuit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрыв VAR</source>
        <translation>VAR open circuit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения опережения</source>
        <translation>Advance current limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток ограничения подачи</source>
        <translation>Delivery current limit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Запомнить</source>
        <translation>Write to device</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровни защит отправлены, но прибор не ответил на проверочное чтение.</source>
        <translation>The protection levels were sent, but the device did not answer the check read.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>vepe::RecordingIndicator</name>
    <message>
        <location filename="../../src/console/main_window/recording_indicator.cpp" line="+11"/>
        <source>Запись сеанса</source>
        <translation>Record session</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Ошибка записи сеанса</source>
        <translation>Session recording failed</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>● Запись %1</source>
        <translation>● Recording %1</translation>
    </message>
</context>
<context>
    <name>vepe::ResistivePage</name>
    <message>
        <location filename="../../src/service/calibration/resistive_page.cpp" line="+43"/>
        <source>Установить МИНИМУМ</source>
        <translation>Set MINIMUM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Установить МАКСИМУМ</source>
        <translation>Set MAXIMUM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>КАЛИБРОВАТЬ</source>
        <translation>CALIBRATE</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Настройка минимума</source>
        <translation>Minimum setup</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Минимум VE, мВ</source>
        <translation>VE minimum, mV</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройка максимума</source>
        <translation>Maximum setup</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Максимум VE, мВ</source>
        <translation>VE maximum, mV</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>1. Переключите прибор в режим резистивного датчика.
2. Подключите резистивный ТНВД.
3. Установите рейку ТНВД в минимум.
4. Измерьте мультиметром напряжение в контрольной точке платы резистивного входа.
5. Введите его в поле минимума.
6. Нажмите «Установить МИНИМУМ».
7. Нажмите «Установить МАКСИМУМ».
8. В течение 5 секунд повторите измерение.
9. Введите его в поле максимума.
10. Нажмите «КАЛИБРОВАТЬ».</source>
        <translation>1. Switch the device to resistive sensor mode.
2. Connect the injection pump with the resistive sensor.
3. Move the pump rack to minimum.
4. Measure the voltage at the test point of the resistive input board with a multimeter.
5. Enter it in the minimum field.
6. Press &quot;Set MINIMUM&quot;.
7. Press &quot;Set MAXIMUM&quot;.
8. Repeat the measurement within 5 seconds.
9. Enter it in the maximum field.
10. Press &quot;CALIBRATE&quot;.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Диапазон не прочитан: прибор не ответил, в полях прежние значения.</source>
        <translation>Range not read: the device did not answer; the fields keep their previous values.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Рейка в максимуме: повторите измерение в течение 5 секунд.</source>
        <translation>Rack at maximum: repeat the measurement within 5 seconds.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Максимум записан, рейка возвращается...</source>
        <translation>Maximum stored, rack returning...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Максимум записан. Введите измеренное значение в поле максимума.</source>
        <translation>Maximum stored. Enter the measured value in the maximum field.</translation>
    </message>
</context>
<context>
    <name>vepe::SensorBaseWindow</name>
    <message>
        <location filename="../../src/sensorbase/sensor_base_window.cpp" line="+86"/>
        <location line="+492"/>
        <source>База обмеров</source>
        <translation>Measurement database</translation>
    </message>
    <message>
        <location line="-478"/>
        <source>Записи базы обмеров</source>
        <translation>Measurement database records</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Состояние базы</source>
        <translation>Database state</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Меню базы обмеров</source>
        <translation>Measurement database menu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База</source>
        <translation>Database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Подключение...</source>
        <translation>Connection...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Действия с базой</source>
        <translation>Database actions</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Группы</source>
        <translation>Groups</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Показать список групп</source>
        <translation>Show the list of groups</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Показать записи выбранной группы</source>
        <translation>Show the records of the selected group</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дать выбранной группе комментарий и пометку из полей ввода</source>
        <translation>Give the selected group the comment and tag from the input fields</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить группу</source>
        <translation>Delete group</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить все записи выбранной группы</source>
        <translation>Delete all records of the selected group</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Добавить обмер с текущими значениями VAR и CONST (Enter)</source>
        <translation>Add a measurement with the current VAR and CONST values (Enter)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Удалить выбранную запись</source>
        <translation>Delete the selected record</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить строки таблицы в файл .xlsx или .csv</source>
        <translation>Save the table rows to an .xlsx or .csv file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ввод данных</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+1"/>
        <source>Пометка</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Значение VAR</source>
        <translation>VAR value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение CONST</source>
        <translation>CONST value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение VAR || CONST</source>
        <translation>VAR || CONST value</translation>
    </message>
    <message>
        <location line="+161"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+76"/>
        <location line="+147"/>
        <source>База обмеров не подключена.</source>
        <translation>The measurement database is not connected.</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+16"/>
        <location line="+109"/>
        <location line="+29"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-154"/>
        <source>Удалить поле?</source>
        <translation>Delete this record?</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Удалить группу?</source>
        <translation>Delete this group?</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Экспорт таблицы</source>
        <translation>Export table</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Таблица (*.xlsx)</source>
        <translation>Spreadsheet (*.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текст CSV (*.csv)</source>
        <translation>CSV text (*.csv)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Экспорт таблицы...</source>
        <translation>Exporting table...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+38"/>
        <location line="+56"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="-93"/>
        <source>Таблица сохранена в файл
%1
Открыть его не удалось: в системе не задана программа для таких файлов.</source>
        <translation>The table was saved to the file
%1
It could not be opened: no program is set up for such files on this system.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Прежняя база оставлена: %1</source>
        <translation>The previous base is kept: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Импорт базы Access (нужен пакет mdbtools)...</source>
        <translation>Import Access database (needs the mdbtools package)...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Импорт базы Access (ControlValue.mdb)...</source>
        <translation>Import Access database (ControlValue.mdb)...</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Импорт базы Access</source>
        <translation>Import Access database</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>База Access (*.mdb *.accdb)</source>
        <translation>Access database (*.mdb *.accdb)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Добавить в базу обмеров записи из файла
%1?
Записей в файле: %2.</source>
        <translation>Add the records from this file to the measurement database?
%1
Records in the file: %2.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Добавлено записей: %1.</source>
        <translation>Records added: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не добавлено записей: %1.</source>
        <translation>Records not added: %1.</translation>
    </message>
</context>
<context>
    <name>vepe::ServiceToolsWindow</name>
    <message>
        <location filename="../../src/service/service_tools/service_tools_window.cpp" line="+46"/>
        <source>Внутренние настройки</source>
        <translation>Internal settings</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тест устройства...</source>
        <translation>Device test...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Настройка синуса</source>
        <translation>Sine setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройка ПИД регулятора</source>
        <translation>PID regulator setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка термодатчика</source>
        <translation>Temperature sensor calibration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Параметры системы</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровни защит</source>
        <translation>Protection levels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка резистивного ТНВД</source>
        <translation>Resistive pump calibration</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разблокированы поля настройки прибора.</source>
        <translation>The device setting fields are unlocked.</translation>
    </message>
</context>
<context>
    <name>vepe::SessionsWindow</name>
    <message>
        <location filename="../../src/recorder/sessions_window/sessions_window.cpp" line="+53"/>
        <location line="+11"/>
        <source>Записанные сеансы</source>
        <translation>Recorded sessions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Контроллер</source>
        <translation>Controller</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Длительность</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Экспорт в CSV...</source>
        <translation>Export to CSV...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Удалить файл записи (Delete)</source>
        <translation>Delete the recording file (Delete)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Папка: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>демо</source>
        <translation>demo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>№ %1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет данных</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (идёт запись)</source>
        <translation> (recording)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>файл не читается</source>
        <translation>unreadable file</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Экспорт сеанса в CSV</source>
        <translation>Export session to CSV</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Текст CSV (*.csv)</source>
        <translation>CSV text (*.csv)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Экспорт сеанса...</source>
        <translation>Exporting session...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+30"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+12"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Сеанс выгружен:
%1 (значения)
%2 (события)</source>
        <translation>Session exported:
%1 (values)
%2 (events)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Этот сеанс сейчас записывается. Остановите запись, чтобы удалить его.</source>
        <translation>This session is being recorded. Stop the recording to delete it.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Удаление записи</source>
        <translation>Delete recording</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить запись сеанса %1?
Файл будет удалён безвозвратно.</source>
        <translation>Delete the session recording %1?
The file will be deleted for good.</translation>
    </message>
</context>
<context>
    <name>vepe::SinePage</name>
    <message>
        <location filename="../../src/service/calibration/sine_page.cpp" line="+84"/>
        <source>Прошить таблицу</source>
        <translation>Write table</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Амплитуда, В</source>
        <translation>Amplitude, V</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Смещение нуля, В</source>
        <translation>Zero offset, V</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точек на период</source>
        <translation>Points per period</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Таблица синуса по точкам</source>
        <translation>Sine table by points</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ошибка при передачи!</source>
        <translation>Transfer error!</translation>
    </message>
</context>
<context>
    <name>vepe::SplashScreen</name>
    <message>
        <location filename="../../src/console/splash_screen.cpp" line="+36"/>
        <source>Пожалуйста подождите</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>программа запускается</source>
        <translation>the program is starting</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>vepe::SystemPage</name>
    <message>
        <location filename="../../src/service/service_tools/system_page.cpp" line="+48"/>
        <source>Настройки прибора(.cfg)</source>
        <translation>Device settings (.cfg)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить настройки прибора</source>
        <translation>Save device settings</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Открыть настройки прибора</source>
        <translation>Open device settings</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ОТКРЫТЬ</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>СОХРАНИТЬ</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Значения синуса (SIN)</source>
        <translation>Sine values (SIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения ПИД регулятора для VE</source>
        <translation>PID regulator values for VE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения ПИД регулятора для PE</source>
        <translation>PID regulator values for PE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения уровней защит</source>
        <translation>Protection level values</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Значения калибровки для VE</source>
        <translation>Calibration values for VE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения калибровки для PE</source>
        <translation>Calibration values for PE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения калибровки для ZEX</source>
        <translation>Calibration values for ZEX</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Отметить все</source>
        <translation>Check all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Снять все</source>
        <translation>Uncheck all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПИД</source>
        <translation>PID</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Значение ЦАП температурного датчика</source>
        <translation>Temperature sensor DAC value</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIN</source>
        <translation>SIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Защита</source>
        <translation>Protection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+105"/>
        <source>Прошить параметры</source>
        <translation>Write parameters</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>Сравнить с прибором</source>
        <translation>Compare with device</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+50"/>
        <location line="+32"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Файл не записан: прибор не ответил на чтение разделов:</source>
        <translation>File not written: the device did not answer when these sections were read:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>В прибор будут записаны из файла %1:</source>
        <translation>These will be written into the controller from the file %1:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Продолжить?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Записано в прибор из файла %1:</source>
        <translation>Written into the controller from the file %1:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Запись в прибор из файла %1 не удалась: прибор не принял часть запросов. Отправлено:</source>
        <translation>Writing into the controller from the file %1 failed: the controller refused some requests. Sent:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Серийный номер %1</source>
        <translation>Serial number %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Откройте файл настроек (F11) или сохраните в файл настройки прибора: без файла прошивать нечего.</source>
        <translation>Open a settings file (F11) or save the controller&apos;s settings into a file: without a file there is nothing to write.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Записать отмеченные группы из файла %1 (F9)</source>
        <translation>Write the checked groups from the file %1 (F9)</translation>
    </message>
</context>
<context>
    <name>vepe::TemperaturePage</name>
    <message>
        <location filename="../../src/service/calibration/temperature_page.cpp" line="+40"/>
        <source>При Т = 40 (1150 Ом) напряжение равно 1,057 В</source>
        <translation>At T = 40 (1150 Ω) the voltage is 1.057 V</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение с выхода:</source>
        <translation>Output voltage:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отклонение: </source>
        <translation>Deviation: </translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+222"/>
        <source>Авто. калибр.</source>
        <translation>Auto calib.</translation>
    </message>
    <message>
        <location line="-190"/>
        <source>Значение ЦАП:</source>
        <translation>DAC value:</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Напряжение с выхода: %1.%2 В</source>
        <translation>Output voltage: %1.%2 V</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Отклонение: %1</source>
        <translation>Deviation: %1</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Автокалибровка: ЦАП подбирается до 1,057 В на выходе...</source>
        <translation>Auto-calibration: adjusting the DAC until the output is 1.057 V...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка завершена: на выходе 1,057 В, ЦАП %1.</source>
        <translation>Auto-calibration complete: output 1.057 V, DAC %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка остановлена оператором.</source>
        <translation>Auto-calibration stopped by the operator.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Автокалибровка остановлена: прибор отключён.</source>
        <translation>Auto-calibration stopped: the device was disconnected.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Автокалибровка остановлена: прибор не отвечает.</source>
        <translation>Auto-calibration stopped: the device does not respond.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка остановлена: 1,057 В не достигнуто за %1 циклов.</source>
        <translation>Auto-calibration stopped: 1.057 V not reached in %1 cycles.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Автокалибровка остановлена: окно было закрыто.</source>
        <translation>Auto-calibration stopped: the window was closed.</translation>
    </message>
</context>
<context>
    <name>vepe::UpdateOfferTimer</name>
    <message>
        <location filename="../../src/update/app_update/offer_timer.cpp" line="+48"/>
        <source>Доступно новое обновление</source>
        <translation>A new update is available</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Обновление программы</source>
        <translation>Software update</translation>
    </message>
</context>
<context>
    <name>vepe::UserSettingsWindow</name>
    <message>
        <location filename="../../src/service/user_settings/user_settings_window.cpp" line="+77"/>
        <source>Настройки пользователя</source>
        <translation>User settings</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройки программы</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Пожалуйста дождитесь завершения операции.</source>
        <translation>Please wait until the operation is finished.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Калибровка VE насоса</source>
        <translation>VE pump calibration</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Настройка минимума</source>
        <translation>Minimum setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройка максимума</source>
        <translation>Maximum setup</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Калибровка
VE</source>
        <translation>Calibration
VE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка
PE</source>
        <translation>Calibration
PE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка
ZEX</source>
        <translation>Calibration
ZEX</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Минимум рейки %1, В</source>
        <translation>%1 rack minimum, V</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Максимум рейки %1, В</source>
        <translation>%1 rack maximum, V</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Установить МИНИМУМ</source>
        <translation>Set MINIMUM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Установить МАКСИМУМ</source>
        <translation>Set MAXIMUM</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ход измерения</source>
        <translation>Measurement progress</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Результаты калибровки</source>
        <translation>Calibration results</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Калибровать</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Restore default settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить значения по умолчанию</source>
        <translation>Save as default values</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Диапазон рейки %1 не прочитан</source>
        <translation>Rack range of %1 not read</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Измерение прервано: прибор отключён.</source>
        <translation>Measurement stopped: the controller was disconnected.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Измерение прервано: прибор не отвечает.</source>
        <translation>Measurement stopped: the controller does not answer.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Получено отсчётов: %1 из %2.</source>
        <translation>Samples taken: %1 of %2.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка ввода параметров</source>
        <translation>Parameter input error</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1: минимум рейки должен быть меньше максимума (мВ).</source>
        <translation>%1: the rack minimum must be below its maximum (mV).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>измерьте отношение VAR/CONST в минимуме и в максимуме рейки.</source>
        <translation>measure the VAR/CONST ratio at the rack minimum and at its maximum.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>отношения VAR/CONST в минимуме и в максимуме совпадают: повторите измерения.</source>
        <translation>the VAR/CONST ratios at the minimum and at the maximum are equal: measure again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: отношения в минимуме и в максимуме слишком близки, коэффициенты не помещаются в прибор.</source>
        <translation>%1: the ratios at the minimum and at the maximum are too close, the coefficients do not fit the controller.</translation>
    </message>
</context>
<context>
    <name>vepe::ValueInputDialog</name>
    <message>
        <location filename="../../src/console/input/input_dialog.cpp" line="+32"/>
        <source>Окно быстрого ввода</source>
        <translation>Quick input</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Недопустимое имя набора уставок.</source>
        <translation>Invalid setpoint set name.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет прав на запись.</source>
        <translation>No write permission.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Папка не существует.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Часть пути — файл, а не папка.</source>
        <translation>Part of the path is a file, not a folder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Диск заполнен.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файловая система доступна только для чтения.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Причина неизвестна.</source>
        <translation>Unknown reason.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сообщение системы: %1</source>
        <translation>System message: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не удалось сохранить уставки.</source>
        <translation>Could not save the setpoints.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить уставки в %1.</source>
        <translation>Could not save the setpoints to %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Изменённые уставки действуют до закрытия программы.</source>
        <translation>The changed setpoints stay in effect until the program is closed.</translation>
    </message>
</context>
<context>
    <name>vepe::ctl::CtlSession</name>
    <message>
        <location filename="../../src/ctl/ctl_session.cpp" line="+36"/>
        <source>Нет доступа к устройствам HID.</source>
        <translation>No access to HID devices.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>По сокету %1 никто не отвечает.</source>
        <translation>Nothing answers on the socket %1.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Опрошен %1</source>
        <translation>Asked %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Демонстрационный контроллер не подключён к шине: list показывает только настоящие.</source>
        <translation>The demo controller is not on the bus: list shows real controllers only.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Контроллер с серийным номером %1 не найден.</source>
        <translation>No controller with the serial number %1 found.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Контроллер не найден.</source>
        <translation>No controller found.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Подключено несколько контроллеров (%1): выберите один с --device узел|номер.</source>
        <translation>Several controllers are attached (%1): choose one with --device node|serial.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Контроллер %1</source>
        <translation>Controller %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Контроллер в загрузчике: эта команда требует рабочую прошивку.</source>
        <translation>The controller is in its bootloader: this command needs the application firmware.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Контроллер не ответил за %1 с.</source>
        <translation>The controller did not answer within %1 s.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: контроллер пропал.</source>
        <translation>%1: the controller is gone.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: контроллер не ответил.</source>
        <translation>%1: the controller did not answer.</translation>
    </message>
</context>
<context>
    <name>vepe::ctl::FlashFollower</name>
    <message>
        <location filename="../../src/ctl/flash_follower.cpp" line="+50"/>
        <source>Обновление не закончено: %1</source>
        <translation>The update did not end: %1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Резервная копия параметров: %1</source>
        <translation>Backup of the parameters: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры прибора не удалось сохранить перед обновлением: %1. Ничего не записано; без резервной копии обновляет --no-backup (таблицы регулятора будут заменены заводскими).</source>
        <translation>The device&apos;s parameters could not be saved before the update: %1. Nothing was written; --no-backup updates without a backup (the regulator tables are then replaced by the factory ones).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Загрузчик не принял файл конфигурации: ревизия файла не подходит. Прибор в режиме загрузчика: выключите и включите его, чтобы вернуться в рабочую программу.</source>
        <translation>The bootloader refused the configuration file: its revision does not fit. The device is in its bootloader: switch it off and on to return to its firmware.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Контроллер пропал после %1. Заводские таблицы регулятора не записаны. Когда он появится снова, он будет в режиме загрузчика: запустите vepe-ctl firmware flash ещё раз.</source>
        <translation>The controller left after %1. The factory regulator tables were not written. When it is back it will be in its bootloader: run vepe-ctl firmware flash again.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Контроллер не принял блок после %1. Заводские таблицы регулятора не записаны. Проверьте кабель USB, выключите и включите прибор и запустите vepe-ctl firmware flash ещё раз.</source>
        <translation>The controller refused the block after %1. The factory regulator tables were not written. Check the USB cable, switch the device off and on and run vepe-ctl firmware flash again.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Остановка: обновление закончится на ближайшей безопасной точке (после блока, который передаётся).</source>
        <translation>Stopping: the update ends at the next safe point (after the block being sent).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>файла конфигурации</source>
        <translation>of the configuration file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>образа загрузчика</source>
        <translation>of the bootloader image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>образа прошивки</source>
        <translation>of the firmware image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>блока %1 из %2 %3</source>
        <translation>block %1 of %2 %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Чтобы закончить, запустите vepe-ctl firmware flash ещё раз.</source>
        <translation>To finish, run vepe-ctl firmware flash again.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Остановлено после %1. Выключите и включите прибор: он вернётся в рабочую программу.</source>
        <translation>Stopped after %1. Switch the device off and on: it returns to its firmware.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Остановлено после %1, прежний загрузчик на месте. Выключите и включите прибор и запустите vepe-ctl firmware flash ещё раз.</source>
        <translation>Stopped after %1; the former bootloader is in place. Switch the device off and on and run vepe-ctl firmware flash again.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Остановлено после %1. Прошивка в приборе неполная, таблицы регулятора не изменены. Выключите и включите прибор (он запустится в режиме загрузчика) и запустите vepe-ctl firmware flash ещё раз.</source>
        <translation>Stopped after %1. The firmware in the device is incomplete; the regulator tables are unchanged. Switch the device off and on (it starts in its bootloader) and run vepe-ctl firmware flash again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановлено, ничего не записано. Прибор перезапускается в режим загрузчика: запустите vepe-ctl firmware flash ещё раз или выключите и включите прибор, чтобы вернуться в рабочую программу.</source>
        <translation>Stopped, nothing written. The device is restarting into its bootloader: run vepe-ctl firmware flash again, or switch the device off and on to return to its firmware.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановлено до прошивки: ничего не записано, прибор в рабочей программе.</source>
        <translation>Stopped before the flash: nothing written, the device runs its firmware.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Остановлено: новый загрузчик записан и готовится, прошивка ещё не передана. Не выключайте прибор минуту. %1</source>
        <translation>Stopped: the new bootloader is written and getting ready; the firmware has not been sent yet. Leave the device switched on for a minute. %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановлено: новая прошивка записана, заводские таблицы регулятора не записаны. Запишите прежние таблицы: %1</source>
        <translation>Stopped: the new firmware is written, the factory regulator tables are not. Write the former tables: %1</translation>
    </message>
</context>
</TS>
