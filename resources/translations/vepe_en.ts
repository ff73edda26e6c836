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
    <name>ControlValueReport</name>
    <message>
        <location filename="../../src/diagnostics/control_values/control_values_report.cpp" line="+107"/>
        <source>Амплитуда VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уставка VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Амплитуда CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отношение VAR к CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прибор VAR к CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Расброс VAR к CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Защита CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток катушки CONST, мА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Напряжение катушки подачи, мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ток катушки подачи, мА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разброс регулирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Скважность ШИМ подачи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Процент PWM + подачи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Процент PWM - подачи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Средний уровень SIN</source>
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
    <name>ExchangeNamer</name>
    <message>
        <location filename="../../src/device/exchange_naming.cpp" line="+46"/>
        <source>запрос</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ответ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (демо)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <location filename="../../src/sensorbase/grid_export.cpp" line="+112"/>
        <location line="+79"/>
        <source>Экспорт прерван; файл не записан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-72"/>
        <location line="+10"/>
        <source>Не удалось записать файл
%1
Причина: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>библиотека записи таблиц не смогла создать книгу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База обмеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>библиотека записи таблиц не смогла создать лист</source>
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
        <location line="+151"/>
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
    <name>MdbImport</name>
    <message>
        <location filename="../../src/sensorbase/mdb_import.cpp" line="+31"/>
        <source>Для импорта базы Access нужна программа mdb-export из пакета mdbtools.
Установите пакет командой:
sudo apt install mdbtools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Данные оборваны внутри текста в кавычках.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Программа mdb-export не выдала ни одной строки, даже заголовка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>В таблице %1 нет столбца %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Запись %1: %2 значений вместо %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Запись %1, столбец %2: «%3» не число.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Запись %1, столбец %2: «%3» не дата.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Программа %1 не запустилась: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Программа mdb-export не закончила чтение файла
%1
за %2 с.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Программа mdb-export не смогла прочитать таблицу %1 из файла
%2
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Файл
%1
не удалось прочитать: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementCheck</name>
    <message>
        <location filename="../../src/sensorbase/measurement_entry.cpp" line="+62"/>
        <source>Поле %1 пусто.
Введите число, например 0 или %2. Запись не добавлена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>В поле %1 не число: «%2».
Введите число, например 0 или %3. Запись не добавлена.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterCompare</name>
    <message>
        <location filename="../../src/service/service_tools/parameter_compare.cpp" line="+40"/>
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
    <name>RackCalibrationText</name>
    <message>
        <location filename="../../src/service/user_settings/rack_calibration.cpp" line="+116"/>
        <source>Отношение VAR Макс: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущее положение Макс: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отношение VAR Мин: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущее положение Мин: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--------------- Коэффициент VE ---------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--------------- Коэффициент PE ---------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--------------- Коэффициент ZEX ---------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Калибровка насоса VE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка насоса PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка насоса ZEXEL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensorBase</name>
    <message>
        <location filename="../../src/sensorbase/sensor_base.cpp" line="+143"/>
        <source>База данных: подключена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База данных: нет подключения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База данных:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>В системе нет драйвера базы данных SQLite для Qt.
Установите пакет %1 и перезапустите программу.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не удалось создать папку базы обмеров
%1
Проверьте, что эта папка доступна для записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось открыть базу обмеров
%1
Причина: %2
Проверьте, что файл и его папка доступны для записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>В системе нет драйвера базы данных PostgreSQL для Qt.
Установите пакет %1 и перезапустите программу.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Не удалось подключиться к серверу базы обмеров
%1

Причина: %2

Проверьте адрес сервера, порт, имя базы и пользователя (меню «База», пункт «Подключение...»). Пароль программа не хранит: запишите его в файл паролей PostgreSQL (~/.pgpass).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>База обмеров
%1
не открывается: %2
Проверьте, что это файл базы SQLite и что он доступен для записи. Если файл испорчен, переименуйте его: программа создаст новую пустую базу.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>На сервере %1 не удалось создать таблицу IndSense: %2
Попросите администратора сервера создать её или дать пользователю право на это.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>База обмеров не подключена.
Откройте окно заново или проверьте подключение (меню «База», пункт «Подключение...»).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+3"/>
        <source>Список групп не прочитан: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+4"/>
        <source>Записи группы не прочитаны: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Запись не добавлена: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <location line="+7"/>
        <location line="+8"/>
        <source>Записи не добавлены: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+3"/>
        <source>Запись не удалена: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Группа не удалена: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+5"/>
        <source>Группа не переименована: %1</source>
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
    <name>UpdaterHandOver</name>
    <message>
        <location filename="../../src/update/app_update/updater_handover.cpp" line="+68"/>
        <source>у параметра %1 нет значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>адрес описания обновления не http или https: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>пустое имя продукта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>неизвестный параметр: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>нужны параметры -lxml &lt;адрес&gt; и -name &lt;продукт&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionDocument</name>
    <message>
        <location filename="../../src/update/app_update/version_document.cpp" line="+40"/>
        <source>неверный адрес пакета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>неверный размер пакета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>неверная сумма SHA-256 пакета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>неверная подпись пакета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>номер версии не является числом: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>документ повреждён: %1 (строка %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>в документе нет элемента «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>в документе нет номера версии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>описание пакета повреждено: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>нет пакета %1 для %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::BaseConnectionDialog</name>
    <message>
        <location filename="../../src/sensorbase/connection_dialog.cpp" line="+28"/>
        <source>Подключение к базе обмеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Файл на этом компьютере</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сервер PostgreSQL (общая база нескольких стендов)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Сервер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пользователь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пароль программа не хранит. Если сервер его спрашивает, запишите его в файл паролей PostgreSQL ~/.pgpass (строка «сервер:порт:база:пользователь:пароль», права 0600).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Подключить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::BaseTableModel</name>
    <message>
        <location filename="../../src/sensorbase/base_table_model.cpp" line="+86"/>
        <source>(без комментария)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::BoundedFetch</name>
    <message>
        <location filename="../../src/update/app_update/bounded_fetch.cpp" line="+19"/>
        <source>нет ответа за %1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сервер молчит дольше %1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>адрес не http или https: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>отменено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>перенаправление на другую схему: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+54"/>
        <source>ответ сервера %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-46"/>
        <location line="+18"/>
        <source>ответ длиннее %1 байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>не удалось записать: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>ответ сервера неполон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>перенаправление не удалось: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>ответ без статуса HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ответ оборван: %1 из %2 байт</source>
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
        <location filename="../../src/console/console.cpp" line="+48"/>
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
        <location line="+6"/>
        <source>Загрузка окна быстрого ввода</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::ExchangeLogModel</name>
    <message>
        <location filename="../../src/diagnostics/exchange_log/exchange_log_model.cpp" line="+58"/>
        <source>  (сбой)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Обмен не удался</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Направление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Байты</source>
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
    <name>vepe::ResistivePage</name>
    <message>
        <location filename="../../src/service/calibration/resistive_page.cpp" line="+38"/>
        <source>Установить МИНИМУМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Установить МАКСИМУМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>КАЛИБРОВАТЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Настройка минимума</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Минимум VE, мВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройка максимума</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Максимум VE, мВ</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Диапазон не прочитан: прибор не ответил, в полях прежние значения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Рейка в максимуме: повторите измерение в течение 5 секунд.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Максимум записан, рейка возвращается...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Максимум записан. Введите измеренное значение в поле максимума.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::SinePage</name>
    <message>
        <location filename="../../src/service/calibration/sine_page.cpp" line="+82"/>
        <source>Прошить таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Амплитуда, В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Смещение нуля, В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точек на период</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+117"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ошибка при передачи!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::SystemPage</name>
    <message>
        <location filename="../../src/service/service_tools/system_page.cpp" line="+46"/>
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
    <name>vepe::TAboutBox</name>
    <message>
        <location filename="../../src/auxiliary/about_box.cpp" line="+101"/>
        <source>Версия ПО устройства: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Версия программы: %1</source>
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
        <location line="+24"/>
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
        <location line="-120"/>
        <source>Масштаб по вертикали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+142"/>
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
    <name>vepe::TFIndSense</name>
    <message>
        <location filename="../../src/sensorbase/sensor_base_window.cpp" line="+84"/>
        <location line="+463"/>
        <source>База обмеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-412"/>
        <source>База</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Подключение...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Группы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Показать список групп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Показать записи выбранной группы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Переименовать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дать выбранной группе комментарий и пометку из полей ввода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить группу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить все записи выбранной группы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Добавить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Добавить обмер с текущими значениями VAR и CONST (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Удалить выбранную запись</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить строки таблицы в файл .xlsx или .csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ввод данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+1"/>
        <source>Пометка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <location line="+16"/>
        <source>Коментарий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>TempInt1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TempInt2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TempStr3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Значение VAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение VAR || CONST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+75"/>
        <location line="+150"/>
        <source>База обмеров не подключена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-109"/>
        <location line="+16"/>
        <location line="+116"/>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-132"/>
        <source>Удалить поле?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Удалить группу?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Экспорт таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Таблица (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текст CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Экспорт таблицы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+31"/>
        <location line="+44"/>
        <source>Информация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-74"/>
        <source>Таблица сохранена в файл
%1
Открыть его не удалось: в системе не задана программа для таких файлов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Импорт базы Access (нужен пакет mdbtools)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Импорт базы Access (ControlValue.mdb)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Импорт базы Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>База Access (*.mdb *.accdb)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Добавить в базу обмеров записи из файла
%1?
Записей в файле: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Добавлено записей: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFInputWin</name>
    <message>
        <location filename="../../src/console/input/input_dialog.cpp" line="+31"/>
        <source>Окно быстрого ввода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+83"/>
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
    <name>vepe::TFormControllValue</name>
    <message>
        <location filename="../../src/diagnostics/control_values/control_values_window.cpp" line="+30"/>
        <source>Контрольные значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Функции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База обмеров</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormExchangeLog</name>
    <message>
        <location filename="../../src/diagnostics/exchange_log/exchange_log_window.cpp" line="+35"/>
        <source>Журнал обмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтр по команде: 2/17, ReadPod…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Очистить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Сохранить журнал обмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текст (*.log *.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Не показано отчётов (пауза или переполнение): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Журнал не сохранён в %1: %2</source>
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
        <location filename="../../src/service/service_tools/service_tools_window.cpp" line="+45"/>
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
        <location line="+19"/>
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
        <location line="+6"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+195"/>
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
    <name>vepe::TFormTest</name>
    <message>
        <location filename="../../src/diagnostics/button_test/button_test_window.cpp" line="+48"/>
        <source>Тест кнопок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Кнопки и энкодер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Кнопка 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Кнопка 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Кнопка 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Энкодера 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Энкодера 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormUpdatePC</name>
    <message>
        <location filename="../../src/update/app_update/update_offer_window.cpp" line="+43"/>
        <source>Обновление программы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Обновление программы ПК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>ОБНОВИТЬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Не напоминать мне про эту версию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Текущая версия:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия обновления:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+7"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Не удалось записать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось запустить программу обновления %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::TFormUserSetings</name>
    <message>
        <location filename="../../src/service/user_settings/user_settings_window.cpp" line="+72"/>
        <source>Настройки пользователя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Калибровка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройки программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Пожалуйста дождитесь завершения операции.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Калибровка VE насоса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Настройка минимума</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройка максимума</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Калибровка
VE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка
PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Калибровка
ZEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Установить МИНИМУМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Установить МАКСИМУМ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Калибровать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Востановить настройки по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить значения по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Диапазон рейки %1 не прочитан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ошибка ввода параметров</source>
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
        <source>Журнал обмена</source>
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
<context>
    <name>vepe::TemperaturePage</name>
    <message>
        <location filename="../../src/service/calibration/temperature_page.cpp" line="+41"/>
        <source>При Т = 40 (1150 Ом) напряжение равно 1,057 В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение с выхода:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отклонение: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+165"/>
        <source>Авто. калибр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-133"/>
        <source>Значение ЦАП:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Напряжение с выхода: %1.%2 В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Отклонение: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Автокалибровка: ЦАП подбирается до 1,057 В на выходе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка завершена: на выходе 1,057 В, ЦАП %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка остановлена оператором.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Автокалибровка остановлена: прибор отключён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Автокалибровка остановлена: прибор не отвечает.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Автокалибровка остановлена: 1,057 В не достигнуто за %1 циклов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Автокалибровка остановлена: окно было закрыто.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vepe::UpdateOfferTimer</name>
    <message>
        <location filename="../../src/update/app_update/offer_timer.cpp" line="+48"/>
        <source>Доступно новое обновление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Обновление программы</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
