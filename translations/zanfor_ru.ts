<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>LogListView</name>
    <message>
        <source>Find in the log</source>
        <translation>Найти в журнале</translation>
    </message>
    <message>
        <source>Previous line holding the text (Shift+F3)</source>
        <translation>Предыдущая строка с этим текстом (Shift+F3)</translation>
    </message>
    <message>
        <source>Next line holding the text (F3)</source>
        <translation>Следующая строка с этим текстом (F3)</translation>
    </message>
    <message>
        <source>Close the find bar (Escape)</source>
        <translation>Закрыть поиск (Escape)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Не найдено</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Phone connected</source>
        <translation>Телефон подключён</translation>
    </message>
    <message>
        <source>No phone</source>
        <translation>Нет телефона</translation>
    </message>
    <message>
        <source>A phone is connected.</source>
        <translation>Телефон подключён.</translation>
    </message>
    <message>
        <source>No phone is connected.</source>
        <translation>Телефон не подключён.</translation>
    </message>
    <message>
        <source>%1: %2 free</source>
        <translation>%1: свободно %2</translation>
    </message>
    <message>
        <source>Phone connected, %1 free</source>
        <translation>Телефон подключён, свободно %1</translation>
    </message>
    <message>
        <source>A volume&apos;s free space shows once it is chosen.</source>
        <translation>Свободное место диска видно, когда диск выбран.</translation>
    </message>
    <message>
        <source>No phone connected: plug it in, then Refresh.</source>
        <translation>Телефон не подключён: подключите его и нажмите «Обновить».</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Refresh all disks</source>
        <translation>Обновить все диски</translation>
    </message>
    <message>
        <source>Save all...</source>
        <translation>Сохранить всё...</translation>
    </message>
    <message>
        <source>Save directory...</source>
        <translation>Сохранить папку...</translation>
    </message>
    <message>
        <source>Create directory...</source>
        <translation>Создать папку...</translation>
    </message>
    <message>
        <source>Delete directory...</source>
        <translation>Удалить папку...</translation>
    </message>
    <message>
        <source>Upload...</source>
        <translation>Загрузить в телефон...</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Скачать...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Attributes...</source>
        <translation>Атрибуты...</translation>
    </message>
    <message>
        <source>Open in Phonebook Reader</source>
        <translation>Открыть как телефонную книгу</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Load from phone</source>
        <translation>Из телефона</translation>
    </message>
    <message>
        <source>Save to phone</source>
        <translation>В телефон</translation>
    </message>
    <message>
        <source>Load from file...</source>
        <translation>Из файла...</translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation>В файл...</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>История...</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Найти...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Найти назад</translation>
    </message>
    <message>
        <source>Go to offset...</source>
        <translation>Перейти к смещению...</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Прочитать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Создать копию</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>File Manager</source>
        <translation>Файловый менеджер</translation>
    </message>
    <message>
        <source>Seem Editor</source>
        <translation>Редактор семов</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Phonebook Reader</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>Backup/Restore user&apos;s data</source>
        <translation>Резервная копия данных</translation>
    </message>
    <message>
        <source>Zanfor, made by Tolvarek - %1</source>
        <translation>Zanfor, разработка Tolvarek — %1</translation>
    </message>
    <message>
        <source>The phone library: the Tolvarek phone link team.</source>
        <translation>Библиотека связи с телефоном: команда Tolvarek phone link.</translation>
    </message>
    <message>
        <source>The feature catalogue &quot;other_features.csv&quot;: the Tolvarek forum members.</source>
        <translation>Каталог функций «other_features.csv»: участники форума Tolvarek.</translation>
    </message>
    <message>
        <source>Preview version. Some functions are disabled.</source>
        <translation>Предварительная версия. Некоторые функции отключены.</translation>
    </message>
    <message>
        <source>Phonebook reader: the Tolvarek phonebook team.</source>
        <translation>Просмотр телефонной книги: команда Tolvarek phonebook.</translation>
    </message>
    <message>
        <source>Bluetooth manager: the Tolvarek wireless team.</source>
        <translation>Менеджер Bluetooth: команда Tolvarek wireless.</translation>
    </message>
    <message>
        <source>File manager, MIDlets manager, skin manager, seem editor, settings backup and restore, media manager: the Tolvarek desktop team.</source>
        <translation>Файловый менеджер, менеджер мидлетов, менеджер скинов, редактор семов, резервное копирование и восстановление настроек, медиаменеджер: команда Tolvarek desktop.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачать</translation>
    </message>
    <message>
        <source>Skip disks:</source>
        <translation>Пропускать диски:</translation>
    </message>
    <message>
        <source>Upload to:</source>
        <translation>Загружать в:</translation>
    </message>
    <message>
        <source>Size of selected files: 0 KB</source>
        <translation>Размер выбранных файлов: 0 КБ</translation>
    </message>
    <message>
        <source>Free space: 0 KB</source>
        <translation>Свободно: 0 КБ</translation>
    </message>
    <message>
        <source>Seem:</source>
        <translation>Сем:</translation>
    </message>
    <message>
        <source>Rec:</source>
        <translation>Зап.:</translation>
    </message>
    <message>
        <source>7   6   5   4   3   2   1   0</source>
        <translation>7   6   5   4   3   2   1   0</translation>
    </message>
    <message>
        <source>dec:</source>
        <translation>дес.:</translation>
    </message>
    <message>
        <source>Find a name or number</source>
        <translation>Найти имя или номер</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Save log...</source>
        <translation>Сохранить журнал...</translation>
    </message>
    <message>
        <source>Java applications</source>
        <translation>Java-приложения</translation>
    </message>
    <message>
        <source>Sound params</source>
        <translation>Параметры звука</translation>
    </message>
    <message>
        <source>Web sessions</source>
        <translation>Веб-сессии</translation>
    </message>
    <message>
        <source>iTap dictionary</source>
        <translation>Словарь iTap</translation>
    </message>
    <message>
        <source>User&apos;s language (dnp.prf)</source>
        <translation>Язык пользователя (dnp.prf)</translation>
    </message>
    <message>
        <source>Alarms file</source>
        <translation>Файл будильников</translation>
    </message>
    <message>
        <source>Menu files</source>
        <translation>Файлы меню</translation>
    </message>
    <message>
        <source>Video files</source>
        <translation>Видеофайлы</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Аудиофайлы</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>Fin light file</source>
        <translation>Файл подсветки Fin</translation>
    </message>
    <message>
        <source>Phonebook</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>Все категории</translation>
    </message>
    <message>
        <source>Show explorer</source>
        <translation>Показать проводник</translation>
    </message>
    <message>
        <source>Click to see its lines in the log.</source>
        <translation>Нажмите, чтобы увидеть строки команды в журнале.</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <translation>Выполнено: %1</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Расширение</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message numerus="yes">
        <source>Selected %n files, size %1</source>
        <translation>
            <numerusform>Выбран %n файл, размер %1</numerusform>
            <numerusform>Выбрано %n файла, размер %1</numerusform>
            <numerusform>Выбрано %n файлов, размер %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected one file, size %1</source>
        <translation>Выбран один файл, размер %1</translation>
    </message>
    <message>
        <source>No files selected</source>
        <translation>Файлы не выбраны</translation>
    </message>
    <message>
        <source>Free space: n/a</source>
        <translation>Свободно: н/д</translation>
    </message>
    <message>
        <source>Free space: %1</source>
        <translation>Свободно: %1</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>нет файлов</translation>
    </message>
    <message>
        <source>no files listed</source>
        <translation>файлов в списке нет</translation>
    </message>
    <message>
        <source>1 file, %1</source>
        <translation>1 файл, %1</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n файл, %1</numerusform>
            <numerusform>%n файла, %1</numerusform>
            <numerusform>%n файлов, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>не меньше: %1</translation>
    </message>
    <message>
        <source>%1, about %2</source>
        <translation>%1, около %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Tick at least one category of files to back up.</source>
        <translation>Отметьте хотя бы одну категорию файлов для резервной копии.</translation>
    </message>
    <message>
        <source>Delete selected file(s)?</source>
        <translation>Удалить выбранные файлы?</translation>
    </message>
    <message>
        <source>Create directory</source>
        <translation>Создание папки</translation>
    </message>
    <message>
        <source>Enter directory name:</source>
        <translation>Введите имя папки:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Directory &apos;%1&apos; already exist.</source>
        <translation>Папка «%1» уже существует.</translation>
    </message>
    <message>
        <source>Can&apos;t create directory &apos;%1&apos;</source>
        <translation>Не удаётся создать папку «%1»</translation>
    </message>
    <message>
        <source>Delete directory</source>
        <translation>Удаление папки</translation>
    </message>
    <message>
        <source>Delete directory &apos;%1&apos; with all subdirectories and files?</source>
        <translation>Удалить папку «%1» со всеми вложенными папками и файлами?</translation>
    </message>
    <message>
        <source>Can&apos;t delete directory &apos;%1&apos;.</source>
        <translation>Не удаётся удалить папку «%1».</translation>
    </message>
    <message>
        <source>&quot;Upload to:&quot; is checked but names no phone directory. Nothing was sent.</source>
        <translation>Отмечено «Загружать в:», но папка телефона не указана. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>You need refresh file list to see new files.</source>
        <translation>Чтобы увидеть новые файлы, обновите список файлов.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Hexadecimal bytes (0D 0A), or text in double quotes (&quot;OK&quot;):</source>
        <translation>Байты в шестнадцатеричном виде (0D 0A) или текст в двойных кавычках (&quot;OK&quot;):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither hexadecimal bytes (0D 0A or 0d0a) nor text in double quotes.</source>
        <translation>«%1» — не шестнадцатеричные байты (0D 0A или 0d0a) и не текст в двойных кавычках.</translation>
    </message>
    <message>
        <source>Go to offset</source>
        <translation>Переход к смещению</translation>
    </message>
    <message>
        <source>Offset (hexadecimal):</source>
        <translation>Смещение (шестнадцатеричное):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no hexadecimal offset.</source>
        <translation>«%1» — не шестнадцатеричное смещение.</translation>
    </message>
    <message>
        <source>The editor holds no bytes.</source>
        <translation>В редакторе нет байтов.</translation>
    </message>
    <message>
        <source>Offset %1 lies past the end: the editor holds %2 bytes, offsets 00000000 to %3.</source>
        <translation>Смещение %1 за концом данных: в редакторе байтов: %2, смещения от 00000000 до %3.</translation>
    </message>
    <message>
        <source>Backup archives|*.tar|All files|*.*</source>
        <translation>Архивы резервных копий|*.tar|Все файлы|*.*</translation>
    </message>
    <message>
        <source>RTF files|*.rtf|All files|*.*</source>
        <translation>Файлы RTF|*.rtf|Все файлы|*.*</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>Seem files|*.seem|All files|*.*</source>
        <translation>Файлы семов|*.seem|Все файлы|*.*</translation>
    </message>
    <message>
        <source>CSV files|*.csv|vCard files|*.vcf|UTF-8 CSV files|*.csv</source>
        <translation>Файлы CSV|*.csv|Файлы vCard|*.vcf|Файлы CSV в UTF-8|*.csv</translation>
    </message>
    <message>
        <source>The ticks of &quot;%1&quot; are not written to the phone.

Write them before &quot;%2&quot; is shown, drop them, or stay?</source>
        <translation>Отметки «%1» не записаны в телефон.

Записать их, прежде чем показать «%2», отбросить их или остаться?</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Функции</translation>
    </message>
    <message>
        <source>Seem %1, record %2 cannot be kept in the seem journal before it is overwritten: %3.

Write it without a copy? It cannot be put back then.</source>
        <translation>Сем %1, запись %2 нельзя сохранить в журнале семов перед перезаписью: %3.

Записать без копии? Тогда вернуть прежнее будет нельзя.</translation>
    </message>
    <message>
        <source>Seem journal</source>
        <translation>Журнал семов</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;:
%2</source>
        <translation>Не удаётся прочитать файл «%1»:
%2</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;:
%2</source>
        <translation>Не удаётся записать файл «%1»:
%2</translation>
    </message>
    <message>
        <source>The seem editor holds changes to seem %1, record %2 that are not saved.

Save them to a file before closing?</source>
        <translation>В редакторе семов есть несохранённые изменения сема %1, запись %2.

Сохранить их в файл перед закрытием?</translation>
    </message>
    <message>
        <source>Seem editor</source>
        <translation>Редактор семов</translation>
    </message>
    <message>
        <source>History of seem %1, record %2</source>
        <translation>История сема %1, запись %2</translation>
    </message>
    <message>
        <source>The seem journal holds no copy of seem %1, record %2: a copy is kept each time the record is overwritten on the phone.</source>
        <translation>В журнале семов нет копий сема %1, запись %2: копия сохраняется каждый раз, когда запись перезаписывается в телефоне.</translation>
    </message>
</context>
<context>
    <name>TfrmExplorer</name>
    <message>
        <source>Explorer</source>
        <translation>Проводник</translation>
    </message>
</context>
<context>
    <name>TfrmFMAttr</name>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Скрытый</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>No distribute</source>
        <translation>Без распространения</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Архивный</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1</source>
        <translation>
            <numerusform>%n файл: %1</numerusform>
            <numerusform>%n файла: %1</numerusform>
            <numerusform>%n файлов: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransferProgress</name>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Stop the transfer after the piece in flight</source>
        <translation>Остановить передачу после текущего блока</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>осталось %1</translation>
    </message>
    <message>
        <source>%1 of %2 records listed</source>
        <translation>прочитано записей: %1 из %2</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4 KB</source>
        <translation>файлов: %1 из %2, %3 из %4 КБ</translation>
    </message>
</context>
</TS>
