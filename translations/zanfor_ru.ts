<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>stopped: %s</source>
        <translation>остановлено: %s</translation>
    </message>
    <message>
        <source>the phone went away: %s</source>
        <translation>телефон отключился: %s</translation>
    </message>
    <message>
        <source>%d files of the phone could not be listed (see -v); they are not in the backup</source>
        <translation>не удалось прочитать в список файлов телефона: %d (подробнее с -v); их нет в резервной копии</translation>
    </message>
    <message>
        <source>the phone does not list it</source>
        <translation>его нет в списке файлов телефона</translation>
    </message>
    <message>
        <source>the phone lists %u bytes, the archive %llu</source>
        <translation>размер по списку телефона: %u Б, в архиве: %llu Б</translation>
    </message>
    <message>
        <source>its bytes are not the archive&apos;s</source>
        <translation>его содержимое не совпадает с архивом</translation>
    </message>
    <message>
        <source>%s: read back, it is not the file of the archive: %s</source>
        <translation>%s: после повторного чтения файл не совпадает с файлом архива: %s</translation>
    </message>
    <message>
        <source>no undo archive can keep what the phone has now (%s); nothing was sent (&apos;--no-undo&apos; restores without it)</source>
        <translation>нельзя создать архив отмены с тем, что сейчас на телефоне (%s); ничего не отправлено («--no-undo» восстанавливает без него)</translation>
    </message>
    <message>
        <source>the undo archive does not keep what the phone has now (%s); restoring without it</source>
        <translation>архив отмены не сохранил того, что сейчас на телефоне (%s); восстановление без него</translation>
    </message>
    <message>
        <source>zanfor: restore: the undo archive %s keeps what the phone had
</source>
        <translation>zanfor: restore: в архиве отмены %s сохранено то, что было на телефоне
</translation>
    </message>
    <message>
        <source>the backup categories cannot be read: %s</source>
        <translation>не удаётся прочитать категории резервной копии: %s</translation>
    </message>
    <message>
        <source>%s: %s; nothing was read</source>
        <translation>%s: %s; ничего не прочитано</translation>
    </message>
    <message>
        <source>the phone could not be listed whole: %s; no archive was written</source>
        <translation>не удалось прочитать полный список файлов телефона: %s; архив не записан</translation>
    </message>
    <message>
        <source>no archive was written</source>
        <translation>архив не записан</translation>
    </message>
    <message>
        <source>not in the backup: %s</source>
        <translation>нет в резервной копии: %s</translation>
    </message>
    <message>
        <source>%s is refused: %s; nothing was sent</source>
        <translation>%s отклонён: %s; ничего не отправлено</translation>
    </message>
    <message>
        <source>the backup categories cannot be read: %s; nothing was sent</source>
        <translation>не удаётся прочитать категории резервной копии: %s; ничего не отправлено</translation>
    </message>
    <message>
        <source>the phone could not be listed whole: %s; nothing was sent</source>
        <translation>не удалось прочитать полный список файлов телефона: %s; ничего не отправлено</translation>
    </message>
    <message>
        <source>the archive cannot be restored: %s; nothing was sent</source>
        <translation>архив нельзя восстановить: %s; ничего не отправлено</translation>
    </message>
    <message>
        <source>nothing was sent</source>
        <translation>ничего не отправлено</translation>
    </message>
    <message>
        <source>not restored: %s</source>
        <translation>не восстановлено: %s</translation>
    </message>
    <message>
        <source>%zu files were put back before it</source>
        <translation>до остановки возвращено файлов: %zu</translation>
    </message>
    <message>
        <source>%zu files were put back before it; %s and the files after it are as they were</source>
        <translation>до остановки возвращено файлов: %zu; %s и следующие файлы остались как были</translation>
    </message>
    <message>
        <source>Usage: zanfor [--export-phonebook PHONEBOOK CSV [--format FORMAT] | --help | --version]
       zanfor VERB [-v] ...
</source>
        <translation>Использование: zanfor [--export-phonebook PHONEBOOK CSV [--format FORMAT] | --help | --version]
               zanfor VERB [-v] ...
</translation>
    </message>
    <message>
        <source>Try &apos;zanfor --help&apos;.
</source>
        <translation>Подробнее: «zanfor --help».
</translation>
    </message>
    <message>
        <source>
Without an option, Zanfor opens its main window.

  --export-phonebook PHONEBOOK CSV [--format FORMAT]
        convert the phonebook file PHONEBOOK into the semicolon-separated file CSV
        (replacing it), exactly as the window&apos;s Export does, without opening a window;
        FORMAT csv (the default: code page 1251, as above), csv-utf8 (UTF-8 with a
        header line, for spreadsheets) or vcard (vCard 4.0, a card per entry, for
        address books)
  --lang LANGUAGE
        the language of the window and of the messages, en or ru, whatever the
        desktop&apos;s (it may stand anywhere on the command line)
  --help
        show this help
  --version
        show the program&apos;s name and version

Exit status of --export-phonebook: 0 the CSV file was written; 1 PHONEBOOK cannot be
read; 2 the command line is wrong; 3 PHONEBOOK holds no first phonebook entry; 4 CSV
cannot be written.
</source>
        <translation>
Без параметров Zanfor открывает главное окно.

  --export-phonebook PHONEBOOK CSV [--format FORMAT]
        преобразовать файл телефонной книги PHONEBOOK в файл CSV с разделителем «;»
        (заменив его) точно так же, как «Экспорт» в окне, не открывая окна;
        FORMAT: csv (по умолчанию: кодовая страница 1251, как выше), csv-utf8 (UTF-8
        со строкой заголовков, для электронных таблиц) или vcard (vCard 4.0, по
        карточке на запись, для адресных книг)
  --lang LANGUAGE
        язык окна и сообщений, en или ru, независимо от языка рабочего стола
        (может стоять в любом месте командной строки)
  --help
        показать эту справку
  --version
        показать название и версию программы

Код выхода --export-phonebook: 0 файл CSV записан; 1 не удаётся прочитать PHONEBOOK;
2 неверная командная строка; 3 в PHONEBOOK нет первой записи телефонной книги; 4 не
удаётся записать CSV.
</translation>
    </message>
    <message>
        <source>zanfor: unknown option &apos;%s&apos;
</source>
        <translation>zanfor: неизвестный параметр «%s»
</translation>
    </message>
    <message>
        <source>zanfor: the CSV file &quot;%s&quot; is the phonebook file itself
</source>
        <translation>zanfor: файл CSV «%s» — это сам файл телефонной книги
</translation>
    </message>
    <message>
        <source>zanfor: --export-phonebook takes two file names: PHONEBOOK CSV, and --format csv|csv-utf8|vcard
</source>
        <translation>zanfor: --export-phonebook принимает два имени файла: PHONEBOOK CSV и --format csv|csv-utf8|vcard
</translation>
    </message>
    <message>
        <source>zanfor: --format takes csv, csv-utf8 or vcard, not &apos;%s&apos;
</source>
        <translation>zanfor: --format принимает csv, csv-utf8 или vcard, а не «%s»
</translation>
    </message>
    <message>
        <source>zanfor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set): run it in a desktop session; &apos;zanfor --help&apos; lists what runs without one
</source>
        <translation>zanfor: нет дисплея, чтобы показать окно (DISPLAY и WAYLAND_DISPLAY не заданы): запустите программу в сеансе рабочего стола; «zanfor --help» перечисляет, что работает без него
</translation>
    </message>
    <message>
        <source>it names a directory, not a file</source>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>the phone could not be listed: %s</source>
        <translation>не удалось прочитать список файлов телефона: %s</translation>
    </message>
    <message>
        <source>%s and %zu more</source>
        <translation>%s и ещё %zu</translation>
    </message>
    <message>
        <source>stopped at %s: %s</source>
        <translation>остановлено на %s: %s</translation>
    </message>
    <message>
        <source>%s: the phone path %s is longer than %zu characters</source>
        <translation>%s: путь в телефоне %s длиннее допустимого (предел символов: %zu)</translation>
    </message>
    <message>
        <source>%s: the phone did not tell the free space of %s</source>
        <translation>%s: телефон не сообщил, сколько свободно на %s</translation>
    </message>
    <message>
        <source>%s: %d bytes, and %s has %d bytes free</source>
        <translation>%s: размер %d Б, а на %s свободно %d Б</translation>
    </message>
    <message>
        <source>%s: the phone did not create it</source>
        <translation>%s: телефон не смог это создать</translation>
    </message>
    <message>
        <source>%s: the phone did not take all of it; its part was deleted</source>
        <translation>%s: телефон принял не всё; принятая часть удалена</translation>
    </message>
    <message>
        <source>%s: the phone did not take all of it; its part stays on the phone (it could not be deleted)</source>
        <translation>%s: телефон принял не всё; принятая часть осталась на телефоне (удалить её не удалось)</translation>
    </message>
    <message>
        <source>the phone did not name its volumes</source>
        <translation>телефон не сообщил свои диски</translation>
    </message>
    <message>
        <source>%s: no such file or directory on the phone</source>
        <translation>%s: на телефоне нет такого файла или папки</translation>
    </message>
    <message>
        <source>%s: not a folder; several files go into a folder</source>
        <translation>%s: это не папка; несколько файлов можно скопировать только в папку</translation>
    </message>
    <message>
        <source>DEST is empty</source>
        <translation>DEST пуст</translation>
    </message>
    <message>
        <source>%s: named twice; copied once</source>
        <translation>%s: указан дважды; скопирован один раз</translation>
    </message>
    <message>
        <source>%s: not copied: %s has its name and goes to %s</source>
        <translation>%s: не скопирован: у %s то же имя, и он копируется в %s</translation>
    </message>
    <message>
        <source>it and the files after it were not copied</source>
        <translation>этот и следующие файлы не скопированы</translation>
    </message>
    <message>
        <source>%s: no such file on the phone</source>
        <translation>%s: на телефоне нет такого файла</translation>
    </message>
    <message>
        <source>nothing of it was written, and the files after it were not copied</source>
        <translation>из него ничего не записано, а следующие файлы не скопированы</translation>
    </message>
    <message>
        <source>%s: %s; nothing was written</source>
        <translation>%s: %s; ничего не записано</translation>
    </message>
    <message>
        <source>%s: no such directory on the phone; nothing was sent</source>
        <translation>%s: на телефоне нет такой папки; ничего не отправлено</translation>
    </message>
    <message>
        <source>it and the files after it were not sent</source>
        <translation>этот и следующие файлы не отправлены</translation>
    </message>
    <message>
        <source>its part was deleted; the files after it were not sent</source>
        <translation>принятая часть удалена; следующие файлы не отправлены</translation>
    </message>
    <message>
        <source>its part stays on the phone; the files after it were not sent</source>
        <translation>принятая часть осталась на телефоне; следующие файлы не отправлены</translation>
    </message>
    <message>
        <source>it and the files after it were not deleted</source>
        <translation>этот и следующие файлы не удалены</translation>
    </message>
    <message>
        <source>%s: the phone did not delete it</source>
        <translation>%s: телефон не удалил файл</translation>
    </message>
    <message>
        <source>%s: a volume is the phone&apos;s own; it is not made</source>
        <translation>%s: диски создаёт сам телефон; диск не создан</translation>
    </message>
    <message>
        <source>%s: no such directory on the phone</source>
        <translation>%s: на телефоне нет такой папки</translation>
    </message>
    <message>
        <source>%s: it exists already</source>
        <translation>%s: уже существует</translation>
    </message>
    <message>
        <source>%s: a volume is never deleted</source>
        <translation>%s: диск удалить нельзя</translation>
    </message>
    <message>
        <source>%s: it is not empty: it holds %s; -r deletes it with everything in it</source>
        <translation>%s: папка не пуста, в ней: %s; -r удаляет её со всем содержимым</translation>
    </message>
    <message>
        <source>%s: the phone kept it</source>
        <translation>%s: телефон не удалил папку</translation>
    </message>
    <message>
        <source>%s: the phone went away before it told whether it was deleted</source>
        <translation>%s: телефон отключился, не сообщив, удалена ли папка</translation>
    </message>
    <message>
        <source>zanfor: --lang takes en or ru, not &apos;%s&apos;
</source>
        <translation>zanfor: --lang принимает en или ru, а не «%s»
</translation>
    </message>
    <message>
        <source>zanfor: --lang takes en or ru
</source>
        <translation>zanfor: --lang принимает en или ru
</translation>
    </message>
    <message>
        <source>zanfor: stopping; Ctrl+C again ends it at once
</source>
        <translation>zanfor: остановка; повторное Ctrl+C завершит работу сразу
</translation>
    </message>
    <message>
        <source>zanfor: ended at once, without cleaning up: a file or backup folder part-way may stay
</source>
        <translation>zanfor: работа завершена сразу, без уборки: недоделанный файл или папка резервной копии могут остаться
</translation>
    </message>
    <message>
        <source>zanfor: the phone library (liblinkcore2.so) cannot be loaded
</source>
        <translation>zanfor: не удаётся загрузить библиотеку телефона (liblinkcore2.so)
</translation>
    </message>
    <message>
        <source>zanfor: stopped while waiting for the phone
</source>
        <translation>zanfor: остановлено во время ожидания телефона
</translation>
    </message>
    <message>
        <source>zanfor: no phone is connected (waited %lld seconds)
</source>
        <translation>zanfor: телефон не подключён (ожидание: %lld с)
</translation>
    </message>
    <message>
        <source>%s: %lld of %lld KiB (%lld%%)</source>
        <translation>%s: %lld из %lld КБ (%lld%%)</translation>
    </message>
    <message>
        <source>seem %04X, record %04X</source>
        <translation>сем %04X, запись %04X</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is no seem or record number (one to four hexadecimal digits)</source>
        <translation>«%s» — не номер сема или записи (от одной до четырёх шестнадцатеричных цифр)</translation>
    </message>
    <message>
        <source>%s: the phone did not give it</source>
        <translation>%s: телефон не выдал запись</translation>
    </message>
    <message>
        <source>%s: a record holds no more than %d bytes; nothing was sent</source>
        <translation>%s: запись вмещает не больше %d Б; ничего не отправлено</translation>
    </message>
    <message>
        <source>no journal copy (%s); sent without one</source>
        <translation>нет копии в журнале семов (%s); отправлено без неё</translation>
    </message>
    <message>
        <source>%s: no journal copy (%s); nothing was sent (&apos;--no-journal&apos; sends it without one)</source>
        <translation>%s: нет копии в журнале семов (%s); ничего не отправлено («--no-journal» отправляет без копии)</translation>
    </message>
    <message>
        <source>%s: the phone did not take it</source>
        <translation>%s: телефон не принял запись</translation>
    </message>
    <message>
        <source>give both SEEM and REC, or neither</source>
        <translation>укажите и SEEM, и REC или ни одного из них</translation>
    </message>
    <message>
        <source>  Without PHONEPATH, the phone&apos;s volumes, one a line (&quot;/a/&quot;). With a volume or a
  directory, its subdirectories (name and &quot;/&quot;) then its files, one a line; with a file,
  that file. -l puts the size in bytes and the attributes before each file&apos;s name,
  separated by tabs.
</source>
        <translation>  Без PHONEPATH — диски телефона, по одному в строке («/a/»). С диском или папкой —
  сначала вложенные папки (имя и «/»), затем файлы, по одному в строке; с файлом —
  сам этот файл. С -l перед именем каждого файла стоят его размер в байтах и атрибуты,
  через табуляцию.
</translation>
    </message>
    <message>
        <source>  Reads each phone file whole. DEST is a folder, where the files keep their names, or,
  for one file, the local file&apos;s name. A file is written whole or not at all.
</source>
        <translation>  Читает каждый файл телефона целиком. DEST — папка, где файлы сохраняют свои имена,
  или, для одного файла, имя локального файла. Файл записывается целиком или не
  записывается вовсе.
</translation>
    </message>
    <message>
        <source>  Sends each local file into the phone directory under its own name, after the checks
  of the window&apos;s Upload (the volume&apos;s free space among them). A file the phone did not
  take whole is deleted from it again.
</source>
        <translation>  Отправляет каждый локальный файл в папку телефона под его собственным именем после
  тех же проверок, что и «Загрузить в телефон» в окне (в том числе свободного места на
  диске). Файл, который телефон принял не целиком, снова удаляется из телефона.
</translation>
    </message>
    <message>
        <source>  Deletes the phone files.
</source>
        <translation>  Удаляет файлы телефона.
</translation>
    </message>
    <message>
        <source>  Makes the phone directory, with the marker file &quot;kx_newfolder.txt&quot; in it by which
  later listings find it.
</source>
        <translation>  Создаёт папку телефона с файлом-меткой «kx_newfolder.txt» внутри, по которому её
  находит последующее чтение списка файлов.
</translation>
    </message>
    <message>
        <source>  Deletes the phone directory when it holds nothing but its marker file
  &quot;kx_newfolder.txt&quot;; one that holds files or directories is refused, and named with
  what it holds, unless -r says to delete it with everything in it. Whether it is gone
  is tried by making its marker file in it again.
</source>
        <translation>  Удаляет папку телефона, если в ней нет ничего, кроме файла-метки
  «kx_newfolder.txt»; папка, в которой есть файлы или папки, не удаляется, и в сообщении
  названо, что в ней есть, — если только -r не велит удалить её со всем содержимым.
  Удалена ли папка, проверяется повторным созданием в ней файла-метки.
</translation>
    </message>
    <message>
        <source>  Backs up the phone&apos;s files of the categories named (every category without --only) into
  the tar archive ARCHIVE, written whole or not at all. Its first member, zanfor-backup.json,
  lists every file with its size, attributes and SHA-256; a file that could not be read is
  listed as missing and named here. Keys: java, sound, web, itap, language, alarms, menus,
  video, audio, images, finlight, phonebook.
</source>
        <translation>  Создаёт резервную копию файлов телефона названных категорий (всех категорий без
  --only) в tar-архиве ARCHIVE, который записывается целиком или не записывается вовсе.
  Его первый элемент, zanfor-backup.json, перечисляет все файлы с размером, атрибутами
  и SHA-256; файл, который не удалось прочитать, записан в нём как отсутствующий
  (missing) и назван здесь. Ключи: java, sound, web, itap, language, alarms, menus,
  video, audio, images, finlight, phonebook.
</translation>
    </message>
    <message>
        <source>  Checks the whole archive first (every member listed, of its size and SHA-256, every name
  one the phone can hold) and what the phone can take (its volumes, the paths, the room
  in the order the files go): any fault sends nothing. Then reads whole every phone file
  it replaces; a file the phone holds already, byte for byte, is skipped. What the phone
  has is kept in an undo archive, printed as &apos;undo archive: PATH&apos;, in
  $XDG_DATA_HOME/zanfor/restore-undo; when it cannot be kept, nothing is sent, unless
  --no-undo says to go on without it. Then puts the archive&apos;s files back on the phone
  (every file without --only; with it, those whose paths are of the categories named),
  replacing files of the same path, with their attributes; missing directories are
  made. A replacement the phone did not take is put back as it was. &apos;zanfor restore
  PATH&apos; of the undo archive undoes the restore: the files replaced come back, the files
  and directories it made are deleted. --verify reads every file back and compares it
  with the archive. --list lists the archive&apos;s files without a phone (an undo
  archive&apos;s files to delete as &apos;absent&apos;). ARCHIVE may be a pipe (/dev/stdin).
</source>
        <translation>  Сначала проверяет весь архив (каждый элемент есть в списке, его размер и SHA-256,
  каждое имя допустимо на телефоне) и то, что может принять телефон (его диски, пути,
  место в том порядке, в каком отправляются файлы): при любой ошибке ничего не
  отправляется. Затем целиком читает каждый файл телефона, который будет заменён; файл,
  который уже есть на телефоне байт в байт, пропускается. То, что есть на телефоне,
  сохраняется в архив отмены, который выводится как «undo archive: PATH», в
  $XDG_DATA_HOME/zanfor/restore-undo; если его нельзя сохранить, ничего не отправляется,
  если только --no-undo не велит продолжить без него. Затем возвращает файлы архива на
  телефон (все файлы без --only; с ним — те, чьи пути относятся к названным категориям),
  заменяя файлы с тем же путём, с их атрибутами; недостающие папки создаются. Замена,
  которую телефон не принял, возвращается как было. «zanfor restore PATH» с архивом
  отмены отменяет восстановление: заменённые файлы возвращаются, а созданные им файлы
  и папки удаляются. --verify читает каждый файл обратно и сравнивает его с архивом.
  --list перечисляет файлы архива без телефона (файлы архива отмены, которые нужно
  удалить, — как «absent»). ARCHIVE может быть каналом (/dev/stdin).
</translation>
    </message>
    <message>
        <source>  Reads record REC of seem SEEM (hexadecimal, as in the seem editor) into the .seem
  file FILE, written whole or not at all.
</source>
        <translation>  Читает запись REC сема SEEM (шестнадцатеричные номера, как в редакторе семов) в
  файл .seem FILE, который записывается целиком или не записывается вовсе.
</translation>
    </message>
    <message>
        <source>  Sends the .seem file FILE (at most 65,536 bytes) as record REC of seem SEEM. First the
  record as the phone has it is kept in the seem journal
  ($XDG_DATA_HOME/zanfor/seem-journal); when it cannot be kept, nothing is sent, unless
  --no-journal says to send it without a copy.
</source>
        <translation>  Отправляет файл .seem FILE (не больше 65 536 байт) как запись REC сема SEEM. Сначала
  запись, как она есть на телефоне, сохраняется в журнале семов
  ($XDG_DATA_HOME/zanfor/seem-journal); если её нельзя сохранить, ничего не
  отправляется, если только --no-journal не велит отправить без копии.
</translation>
    </message>
    <message>
        <source>  Lists the seem journal&apos;s copies, newest first, one a line: seem, record, the local time
  it was kept, its size in bytes and its file, separated by tabs; with SEEM and REC, that
  record&apos;s only. A copy goes back with &apos;zanfor seem write SEEM REC FILE&apos;.
</source>
        <translation>  Перечисляет копии в журнале семов, от новых к старым, по одной в строке: сем, запись,
  местное время сохранения, размер в байтах и файл, через табуляцию; с SEEM и REC —
  только копии этой записи. Копия возвращается командой «zanfor seem write SEEM REC FILE».
</translation>
    </message>
    <message>
        <source>Usage: zanfor %s
</source>
        <translation>Использование: zanfor %s
</translation>
    </message>
    <message>
        <source>%s: unknown option &apos;%s&apos;</source>
        <translation>%s: неизвестный параметр «%s»</translation>
    </message>
    <message>
        <source>%s: --only takes the keys</source>
        <translation>%s: после --only нужны ключи</translation>
    </message>
    <message>
        <source>%s: unknown category &apos;%s&apos;</source>
        <translation>%s: неизвестная категория «%s»</translation>
    </message>
    <message>
        <source>%s: wrong number of arguments</source>
        <translation>%s: неверное число аргументов</translation>
    </message>
    <message>
        <source>Without a window (no display needed), each on the phone of the phone library:
  ls [-l] [PHONEPATH]        list the volumes, a directory or a file
  get PHONEFILE... DEST      copy phone files to the computer
  put LOCALFILE... PHONEDIR  copy local files to the phone
  rm PHONEFILE...            delete phone files
  mkdir PHONEDIR             make a phone directory
  rmdir [-r] PHONEDIR        delete an empty phone directory (-r: a full one)
  backup [--only KEY,...] ARCHIVE
                             back up the phone&apos;s files of the categories into a tar file
  restore [--only KEY,...] [--verify] [--no-undo] ARCHIVE
                             put a backup&apos;s files back on the phone, what it replaces
                             kept in an undo archive first (restore that to undo it);
                             --list lists them
  seem read SEEM REC FILE    save a seem record in a .seem file
  seem write [--no-journal] SEEM REC FILE
                             send a .seem file as a seem record, the phone&apos;s record
                             kept in the seem journal first (--no-journal: sent even
                             when no copy can be kept)
  seem history [SEEM REC]    list the seem journal&apos;s copies of records overwritten
A phone path is absolute (&quot;/a/mobile/picture/flower.png&quot;); a volume is &quot;/a/&quot; or &quot;/a&quot;.
-v shows the phone&apos;s log lines on standard error; &apos;zanfor VERB --help&apos; tells one verb.
Exit status: 0 every item was done; 1 an item failed (each is named); 2 the command
line is wrong; 3 the phone library cannot be loaded or no phone is connected; 130
stopped by Ctrl+C (143 by SIGTERM, 129 by SIGHUP) with nothing part-way left. A second
Ctrl+C ends a verb at once, when a phone call does not come back.
</source>
        <translation>Без окна (дисплей не нужен), каждая — с телефоном через библиотеку телефона:
  ls [-l] [PHONEPATH]        показать диски, папку или файл
  get PHONEFILE... DEST      скопировать файлы телефона на компьютер
  put LOCALFILE... PHONEDIR  скопировать локальные файлы в телефон
  rm PHONEFILE...            удалить файлы телефона
  mkdir PHONEDIR             создать папку телефона
  rmdir [-r] PHONEDIR        удалить пустую папку телефона (-r: и непустую)
  backup [--only KEY,...] ARCHIVE
                             создать резервную копию файлов телефона выбранных
                             категорий в tar-файле
  restore [--only KEY,...] [--verify] [--no-undo] ARCHIVE
                             вернуть файлы резервной копии на телефон; то, что они
                             заменяют, сначала сохраняется в архив отмены (восстановите
                             его, чтобы отменить); --list перечисляет файлы копии
  seem read SEEM REC FILE    сохранить запись сема в файл .seem
  seem write [--no-journal] SEEM REC FILE
                             отправить файл .seem как запись сема; запись телефона
                             сначала сохраняется в журнале семов (--no-journal:
                             отправить, даже если копию сохранить нельзя)
  seem history [SEEM REC]    перечислить копии перезаписанных записей в журнале семов
Путь телефона абсолютный («/a/mobile/picture/flower.png»); диск — «/a/» или «/a».
-v выводит строки журнала телефона в стандартный поток ошибок; «zanfor VERB --help»
описывает одну команду.
Код выхода: 0 всё выполнено; 1 что-то не удалось (каждая ошибка названа); 2 неверная
командная строка; 3 не удаётся загрузить библиотеку телефона или телефон не
подключён; 130 остановлено по Ctrl+C (143 по SIGTERM, 129 по SIGHUP), ничего не
оставлено недоделанным. Повторное Ctrl+C завершает команду сразу, если вызов телефона
не возвращается.
</translation>
    </message>
    <message>
        <source>zanfor: unknown verb &apos;%s&apos;
</source>
        <translation>zanfor: неизвестная команда «%s»
</translation>
    </message>
    <message>
        <source>seem: read, write or history?</source>
        <translation>seem: read, write или history?</translation>
    </message>
</context>
<context>
    <name>HexEditor</name>
    <message>
        <source>Paste: the clipboard holds no hexadecimal bytes (&quot;0D 0A&quot;)</source>
        <translation>Вставка: в буфере обмена нет шестнадцатеричных байтов («0D 0A»)</translation>
    </message>
    <message>
        <source>Paste: %1 of %2 bytes pasted; the last %3 would lie past the end of the record and were left out</source>
        <translation>Вставка: вставлено байт: %1 из %2; последние (%3) вышли бы за конец записи и не вставлены</translation>
    </message>
    <message>
        <source>Find: went on from the start</source>
        <translation>Поиск: продолжен с начала</translation>
    </message>
    <message>
        <source>Find: went on from the end</source>
        <translation>Поиск: продолжен с конца</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Нет данных</translation>
    </message>
    <message>
        <source>Offset %1   Size %2 bytes</source>
        <translation>Смещение %1   Размер: %2 Б</translation>
    </message>
    <message>
        <source>   Selected %1 bytes</source>
        <translation>   Выделено: %1 Б</translation>
    </message>
    <message>
        <source>   Modified</source>
        <translation>   Изменено</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Skip disks: the settings file keeps &quot;%s&quot;, not all of the text typed.</source>
        <translation>Пропускать диски: в файле настроек сохранено «%s», а не весь введённый текст.</translation>
    </message>
    <message>
        <source>Dropped on %s: %lld files; it opens one file at a time, so none was opened.</source>
        <translation>Перетаскивание (%s): файлов: %lld; открыть можно только один файл за раз, поэтому ничего не открыто.</translation>
    </message>
    <message>
        <source>Dropped on %s: %s is not a local file; nothing was opened.</source>
        <translation>Перетаскивание (%s): %s — не локальный файл; ничего не открыто.</translation>
    </message>
    <message>
        <source>Backup &apos;%s&apos; not written: %s.</source>
        <translation>Резервная копия «%s» не записана: %s.</translation>
    </message>
    <message>
        <source>Restore: the undo archive &apos;%s&apos; keeps what the phone had.</source>
        <translation>Восстановление: архив отмены «%s» хранит прежнее содержимое телефона.</translation>
    </message>
    <message>
        <source>Restore refused: %s. Nothing was sent.</source>
        <translation>Восстановление отклонено: %s. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>Backup categories not read: %s. Backup and Restore cannot choose files.</source>
        <translation>Категории резервного копирования не прочитаны: %s. Команды «Создать копию» и «Восстановить» не смогут выбрать файлы.</translation>
    </message>
    <message>
        <source>Restore: all %zu files are on the phone already; nothing was sent.</source>
        <translation>Восстановление: все файлы уже есть в телефоне (файлов: %zu); ничего не отправлено.</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; already exist.</source>
        <translation>Папка «%s» уже существует.</translation>
    </message>
    <message>
        <source>Skipped %s: %s stays as it was.</source>
        <translation>Пропущен %s: %s остаётся без изменений.</translation>
    </message>
    <message>
        <source>%s: the dialog gave no name; nothing was saved.</source>
        <translation>%s: диалог не вернул имя; ничего не сохранено.</translation>
    </message>
    <message>
        <source>Not dropped: %s: its drag was over when the drop asked for it</source>
        <translation>Не перетащено: %s: перетаскивание уже закончилось, когда файл был запрошен</translation>
    </message>
    <message>
        <source>The drop gets the copies in %s</source>
        <translation>Для перетаскивания переданы копии из %s</translation>
    </message>
    <message>
        <source>Listing record skipped: the path %.40s... has no end</source>
        <translation>Запись списка файлов пропущена: у пути %.40s... нет конца</translation>
    </message>
    <message>
        <source>Listing record skipped: %s is not on volume %s</source>
        <translation>Запись списка файлов пропущена: %s не на диске %s</translation>
    </message>
    <message>
        <source>Listing record skipped: %s holds an empty name or one of %zu characters or more</source>
        <translation>Запись списка файлов пропущена: в %s есть пустое имя или имя длиной от %zu символов</translation>
    </message>
    <message>
        <source>Listing record skipped: %s holds a &quot;.&quot; or &quot;..&quot; name</source>
        <translation>Запись списка файлов пропущена: в %s есть имя «.» или «..»</translation>
    </message>
    <message>
        <source>DIR: %s, fullpath: %s</source>
        <translation>ПАПКА: %s, полный путь: %s</translation>
    </message>
    <message>
        <source>Not opened in the phonebook reader: %s: %s</source>
        <translation>Не открыто в просмотре телефонной книги: %s: %s</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not deleted.</source>
        <translation>Файл «%s» не удалён.</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not created.</source>
        <translation>Папка «%s» не создана.</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; created.</source>
        <translation>Папка «%s» создана.</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; is still there: the phone did not say it was deleted.</source>
        <translation>Папка «%s» осталась на месте: телефон не подтвердил её удаление.</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; deleted.</source>
        <translation>Папка «%s» удалена.</translation>
    </message>
    <message>
        <source>Can&apos;t delete directory &apos;%s&apos;.</source>
        <translation>Не удаётся удалить папку «%s».</translation>
    </message>
    <message>
        <source>Attributes of &apos;%s&apos; not changed.</source>
        <translation>Атрибуты «%s» не изменены.</translation>
    </message>
    <message>
        <source>The phone was not listed whole: %s.</source>
        <translation>Список файлов телефона получен не полностью: %s.</translation>
    </message>
    <message>
        <source>Volume %s was not listed whole: %s.</source>
        <translation>Список файлов диска %s получен не полностью: %s.</translation>
    </message>
    <message>
        <source>Restore: &apos;%s&apos; was put back as the phone had it.</source>
        <translation>Восстановление: файл «%s» возвращён в телефон в прежнем виде.</translation>
    </message>
    <message>
        <source>Restore: the phone went away before the volumes restored to could be listed again.</source>
        <translation>Восстановление: телефон отключился раньше, чем удалось заново прочитать списки файлов дисков, на которые шло восстановление.</translation>
    </message>
    <message>
        <source>Restore: volume %s was not listed again whole: %s.</source>
        <translation>Восстановление: список файлов диска %s заново прочитан не полностью: %s.</translation>
    </message>
    <message>
        <source>Can&apos;t run &apos;%s&apos;: no folder for its copy (%s).</source>
        <translation>Не удаётся открыть «%s»: нет папки для копии (%s).</translation>
    </message>
    <message>
        <source>Can&apos;t run &apos;%s&apos;: the name would lead out of the copies&apos; folder.</source>
        <translation>Не удаётся открыть «%s»: имя вывело бы за пределы папки для копий.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not read: no copy is written, nothing is opened.</source>
        <translation>Файл «%s» не прочитан: копия не записана, ничего не открыто.</translation>
    </message>
    <message>
        <source>Can&apos;t write the copy &apos;%s&apos; (%s): nothing is opened.</source>
        <translation>Не удаётся записать копию «%s» (%s): ничего не открыто.</translation>
    </message>
    <message>
        <source>Can&apos;t open &apos;%s&apos;: the desktop has no program that opens it.</source>
        <translation>Не удаётся открыть «%s»: в системе нет программы, которая его открывает.</translation>
    </message>
    <message>
        <source>Skipped %s: the phone&apos;s %s stays as it was.</source>
        <translation>Пропущен %s: %s в телефоне остаётся без изменений.</translation>
    </message>
    <message>
        <source>Volume %s not listed: a volume name is a slash and one letter</source>
        <translation>Диск %s не прочитан: имя диска — это косая черта и одна буква</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X could not be read: its features cannot be changed and it is not written back</source>
        <translation>Сем %04X, запись %04X не прочитана: её функции нельзя изменить, и она не записывается обратно</translation>
    </message>
    <message>
        <source>Feature &quot;%s&quot; lies outside seem %04X, record %04X (byte %d, bit %d): it is never applied</source>
        <translation>Функция «%s» лежит за пределами сема %04X, запись %04X (байт %d, бит %d): она никогда не применяется</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X was not read: it is not written back</source>
        <translation>Сем %04X, запись %04X не прочитана: она не записывается обратно</translation>
    </message>
    <message>
        <source>Load from phone: seem %04X, record %04X was not read; the editor holds no record.</source>
        <translation>Загрузка из телефона: сем %04X, запись %04X не прочитана; в редакторе нет записи.</translation>
    </message>
    <message>
        <source>Save to phone: the editor holds no record; nothing was sent.</source>
        <translation>Сохранение в телефон: в редакторе нет записи; ничего не отправлено.</translation>
    </message>
    <message>
        <source>Save to phone: a record holds no more than %d bytes; the first %d of the editor&apos;s %lld bytes were sent, %lld bytes were left out</source>
        <translation>Сохранение в телефон: запись вмещает не больше %d Б; отправлены первые %d Б из %lld Б редактора, не отправлено: %lld Б</translation>
    </message>
    <message>
        <source>Load from file: cannot read %s: %s</source>
        <translation>Загрузка из файла: не удаётся прочитать %s: %s</translation>
    </message>
    <message>
        <source>Save to file: cannot write %s: %s</source>
        <translation>Сохранение в файл: не удаётся записать %s: %s</translation>
    </message>
    <message>
        <source>History: cannot read %s: %s</source>
        <translation>История: не удаётся прочитать %s: %s</translation>
    </message>
    <message>
        <source>History: %s loaded into the editor</source>
        <translation>История: %s загружен в редактор</translation>
    </message>
    <message>
        <source>Find: %s is not in the editor&apos;s bytes</source>
        <translation>Поиск: %s — в байтах редактора не найдено</translation>
    </message>
    <message>
        <source>%s is not a phonebook: %s</source>
        <translation>%s — не телефонная книга: %s</translation>
    </message>
    <message>
        <source>Phonebook Reader: %s, %d entries</source>
        <translation>Телефонная книга: %s, записей: %d</translation>
    </message>
    <message>
        <source>Stopped at %s: %s</source>
        <translation>Остановлено на %s: %s</translation>
    </message>
    <message>
        <source>Stopped at %s (the phone went away): %s</source>
        <translation>Остановлено на %s (телефон отключился): %s</translation>
    </message>
    <message>
        <source>Backup refused: the phone could not be listed whole: %s. No archive was written.</source>
        <translation>Создание резервной копии отклонено: не удалось прочитать полный список файлов телефона: %s. Архив не записан.</translation>
    </message>
    <message>
        <source>Restore refused: the phone could not be listed whole: %s. Nothing was sent.</source>
        <translation>Восстановление отклонено: не удалось прочитать полный список файлов телефона: %s. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>Backup stopped: no archive was written.</source>
        <translation>Создание резервной копии остановлено: архив не записан.</translation>
    </message>
    <message>
        <source>Backup stopped (the phone went away): no archive was written.</source>
        <translation>Создание резервной копии остановлено (телефон отключился): архив не записан.</translation>
    </message>
    <message>
        <source>Backup &apos;%s&apos; written: %zu files, %llu bytes.</source>
        <translation>Резервная копия «%s» записана (файлов: %zu, байтов: %llu).</translation>
    </message>
    <message>
        <source>Backup &apos;%s&apos; written: %zu files, %llu bytes, not every file.</source>
        <translation>Резервная копия «%s» записана (файлов: %zu, байтов: %llu), но в ней не все файлы.</translation>
    </message>
    <message>
        <source>, %zu already there</source>
        <translation>, уже были в телефоне: %zu</translation>
    </message>
    <message>
        <source>, %zu deleted</source>
        <translation>, удалено: %zu</translation>
    </message>
    <message>
        <source>Restore stopped: %zu of %zu files put back%s.</source>
        <translation>Восстановление остановлено: в телефон возвращено файлов: %zu из %zu%s.</translation>
    </message>
    <message>
        <source>Restore: %zu of %zu files put back%s.</source>
        <translation>Восстановление: в телефон возвращено файлов: %zu из %zu%s.</translation>
    </message>
    <message>
        <source>Restore stopped while the phone&apos;s files were read: nothing was sent.</source>
        <translation>Восстановление остановлено во время чтения файлов телефона: ничего не отправлено.</translation>
    </message>
    <message>
        <source>Restore stopped (the phone went away) while the phone&apos;s files were read: nothing was sent.</source>
        <translation>Восстановление остановлено (телефон отключился) во время чтения файлов телефона: ничего не отправлено.</translation>
    </message>
    <message>
        <source>%s: the seem number &quot;%s&quot; is not hexadecimal; nothing was asked of the phone.</source>
        <translation>%s: номер сема «%s» не шестнадцатеричный; запрос к телефону не отправлен.</translation>
    </message>
    <message>
        <source>%s: the record number &quot;%s&quot; is not hexadecimal; nothing was asked of the phone.</source>
        <translation>%s: номер записи «%s» не шестнадцатеричный; запрос к телефону не отправлен.</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X: no journal copy (%s); written without one, as the user said</source>
        <translation>Сем %04X, запись %04X: копии в журнале семов нет (%s); записано без неё по решению пользователя</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X: no journal copy (%s); nothing was written</source>
        <translation>Сем %04X, запись %04X: копии в журнале семов нет (%s); ничего не записано</translation>
    </message>
    <message>
        <source>Export: %d entry written to %s</source>
        <translation>Экспорт: %d запись записана в %s</translation>
    </message>
    <message>
        <source>Export: %d entries written to %s</source>
        <translation>Экспорт: записано записей: %d, файл %s</translation>
    </message>
    <message>
        <source>The file is not a phonebook: %s</source>
        <translation>Файл — не телефонная книга: %s</translation>
    </message>
</context>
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
    <name>Messages</name>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Restart: the phone was told to restart.</source>
        <translation>Перезапуск: телефону отправлена команда перезапуска.</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Сохранение журнала</translation>
    </message>
    <message>
        <source>Save log: cannot create %s.</source>
        <translation>Сохранение журнала: не удаётся создать %s.</translation>
    </message>
    <message>
        <source>Log saved to %s.</source>
        <translation>Журнал сохранён в %s.</translation>
    </message>
    <message>
        <source>%s cut short: the phone was disconnected.</source>
        <translation>%s: прервано, телефон отключился.</translation>
    </message>
    <message>
        <source>%s: done.</source>
        <translation>%s: выполнено.</translation>
    </message>
    <message>
        <source>The phone was disconnected during %s. The command was cut short; the log tells what was done before.</source>
        <translation>Телефон отключился во время команды «%s». Команда прервана; что было сделано до этого, видно в журнале.</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Attributes of %s set.</source>
        <translation>Атрибуты %s изменены.</translation>
    </message>
    <message>
        <source>no folder to keep it in</source>
        <translation>нет папки для его хранения</translation>
    </message>
    <message>
        <source>no folder for the files read can be made beside %s</source>
        <translation>рядом с %s нельзя создать папку для прочитанных файлов</translation>
    </message>
    <message>
        <source>the archive library gave no reason</source>
        <translation>библиотека архивов не назвала причину</translation>
    </message>
    <message>
        <source>the archive is damaged: %s</source>
        <translation>архив повреждён: %s</translation>
    </message>
    <message>
        <source>%s: it ended early</source>
        <translation>%s: файл закончился раньше ожидаемого</translation>
    </message>
    <message>
        <source>its name is absolute</source>
        <translation>его имя — абсолютный путь</translation>
    </message>
    <message>
        <source>its name holds an empty, &quot;.&quot; or &quot;..&quot; part</source>
        <translation>в его имени есть пустая часть, «.» или «..»</translation>
    </message>
    <message>
        <source>the archive is empty</source>
        <translation>архив пуст</translation>
    </message>
    <message>
        <source>it is no backup archive: %s</source>
        <translation>это не архив резервной копии: %s</translation>
    </message>
    <message>
        <source>its first member is not %s</source>
        <translation>его первый элемент — не %s</translation>
    </message>
    <message>
        <source>%s is too large</source>
        <translation>файл %s слишком велик</translation>
    </message>
    <message>
        <source>it names a directory</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it names a volume</source>
        <translation>это диск</translation>
    </message>
    <message>
        <source>the manifest lists %s: %s</source>
        <translation>в манифесте указан %s: %s</translation>
    </message>
    <message>
        <source>the manifest lists %s twice</source>
        <translation>в манифесте %s указан дважды</translation>
    </message>
    <message>
        <source>the member &quot;%s&quot; is refused: %s</source>
        <translation>элемент «%s» отклонён: %s</translation>
    </message>
    <message>
        <source>the member %s is not in the manifest</source>
        <translation>элемента %s нет в манифесте</translation>
    </message>
    <message>
        <source>the member %s is there twice</source>
        <translation>элемент %s встречается дважды</translation>
    </message>
    <message>
        <source>the member %s is not a file</source>
        <translation>элемент %s — не файл</translation>
    </message>
    <message>
        <source>%s (in %s)</source>
        <translation>%s (в %s)</translation>
    </message>
    <message>
        <source>the member %s holds %llu bytes, the manifest says %llu</source>
        <translation>в элементе %s байтов: %llu, а по манифесту: %llu</translation>
    </message>
    <message>
        <source>the member %s does not match its SHA-256 in the manifest</source>
        <translation>элемент %s не совпадает со своей суммой SHA-256 в манифесте</translation>
    </message>
    <message>
        <source>%s: it could not be read into a temporary file: %s</source>
        <translation>%s: не удалось прочитать во временный файл: %s</translation>
    </message>
    <message>
        <source>the archive</source>
        <translation>архив</translation>
    </message>
    <message>
        <source>the manifest lists %s, which the archive does not hold</source>
        <translation>в манифесте указан %s, но в архиве его нет</translation>
    </message>
    <message>
        <source>the member %s is not in the manifest: the archive changed since it was checked</source>
        <translation>элемента %s нет в манифесте: архив изменился после проверки</translation>
    </message>
    <message>
        <source>the member %s changed since the archive was checked</source>
        <translation>элемент %s изменился после проверки архива</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>the category %s has no caption</source>
        <translation>у категории %s нет названия</translation>
    </message>
    <message>
        <source>the category %s has no phone path</source>
        <translation>у категории %s нет пути в телефоне</translation>
    </message>
    <message>
        <source>the category %s names &quot;%s&quot;, which is no phone path (&quot;/a/...&quot;)</source>
        <translation>категория %s указывает «%s», а это не путь в телефоне («/a/...»)</translation>
    </message>
    <message>
        <source>%s: it cannot be opened</source>
        <translation>%s: файл не удаётся открыть</translation>
    </message>
    <message>
        <source>%s: unknown category &quot;%s&quot;</source>
        <translation>%s: неизвестная категория «%s»</translation>
    </message>
    <message>
        <source>%s: the category %s is there twice</source>
        <translation>%s: категория %s встречается дважды</translation>
    </message>
    <message>
        <source>%s: the category %s is missing</source>
        <translation>%s: нет категории %s</translation>
    </message>
    <message>
        <source>The phone could not be listed whole (%s). No archive was written.</source>
        <translation>Не удалось прочитать полный список файлов телефона (%s). Архив не записан.</translation>
    </message>
    <message>
        <source>The phone could not be listed whole (%s). Nothing was sent.</source>
        <translation>Не удалось прочитать полный список файлов телефона (%s). Ничего не отправлено.</translation>
    </message>
    <message>
        <source>The backup could not be written: %s.</source>
        <translation>Не удалось записать резервную копию: %s.</translation>
    </message>
    <message>
        <source>Backup written: %zu file, %s.</source>
        <translation>Резервная копия записана: %zu файл, %s.</translation>
    </message>
    <message>
        <source>Backup written, but %zu file is not in it.</source>
        <translation>Резервная копия записана, но в ней нет файлов: %zu.</translation>
    </message>
    <message>
        <source>Backup written, but %zu files are not in it.</source>
        <translation>Резервная копия записана, но в ней нет файлов: %zu.</translation>
    </message>
    <message>
        <source>Not in the backup: %s</source>
        <translation>Нет в резервной копии: %s</translation>
    </message>
    <message>
        <source>Not in the backup: %d files of the phone that could not be listed (named in the log)</source>
        <translation>Нет в резервной копии: файлы телефона, список которых не удалось прочитать (файлов: %d, они названы в журнале)</translation>
    </message>
    <message>
        <source>Restore %zu files (%llu bytes) of the archive to the phone?</source>
        <translation>Восстановить в телефон файлы архива (файлов: %zu, байтов: %llu)?</translation>
    </message>
    <message>
        <source>Restore %zu files (%llu bytes) of %s to the phone?</source>
        <translation>Восстановить в телефон файлы (файлов: %zu, байтов: %llu) категорий %s?</translation>
    </message>
    <message>
        <source>%zu files on the phone will be replaced.</source>
        <translation>Будет заменено файлов в телефоне: %zu.</translation>
    </message>
    <message>
        <source>%zu files on the phone will be replaced, %zu deleted.</source>
        <translation>Будет заменено файлов в телефоне: %zu, удалено: %zu.</translation>
    </message>
    <message>
        <source>%zu files are on the phone already and are skipped.</source>
        <translation>Файлов, которые уже есть в телефоне и будут пропущены: %zu.</translation>
    </message>
    <message>
        <source>What the phone has now is kept in the undo archive %s; restoring it puts the phone back as it was.</source>
        <translation>Нынешние файлы телефона сохраняются в архиве отмены %s; восстановив его, вы вернёте телефон в прежнее состояние.</translation>
    </message>
    <message>
        <source>No undo archive can keep what the phone has now: %s.</source>
        <translation>Не удаётся создать архив отмены с нынешними файлами телефона: %s.</translation>
    </message>
    <message>
        <source>The undo archive does not keep all of it: %s.</source>
        <translation>Архив отмены сохраняет не всё: %s.</translation>
    </message>
    <message>
        <source>Restore without it? What it replaces cannot be put back then.</source>
        <translation>Восстановить без него? Тогда заменённое будет нельзя вернуть.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ничего</translation>
    </message>
    <message>
        <source>Not restored: %s</source>
        <translation>Не восстановлено: %s</translation>
    </message>
    <message>
        <source>Restore: %s</source>
        <translation>Восстановление: %s</translation>
    </message>
    <message>
        <source>The restore was stopped. Put back before it: %s.</source>
        <translation>Восстановление остановлено. До остановки возвращено: %s.</translation>
    </message>
    <message>
        <source>Left as it was: %s and the files after it.</source>
        <translation>Остались как были: %s и файлы после него.</translation>
    </message>
    <message>
        <source>The undo archive %s keeps what the phone had.</source>
        <translation>Архив отмены %s хранит прежнее содержимое телефона.</translation>
    </message>
    <message>
        <source>The archive is refused: %s. Nothing was sent.</source>
        <translation>Архив отклонён: %s. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>The archive cannot be restored: %s. Nothing was sent.</source>
        <translation>Архив нельзя восстановить: %s. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>All %zu files of the archive are on the phone already. Nothing was sent.</source>
        <translation>Все файлы архива уже есть в телефоне (файлов: %zu). Ничего не отправлено.</translation>
    </message>
    <message>
        <source>the manifest is no JSON: it holds binary data</source>
        <translation>манифест — не JSON: в нём двоичные данные</translation>
    </message>
    <message>
        <source>file %zu of the list</source>
        <translation>файл №%zu в списке</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;%s&quot; of %s is not %s</source>
        <translation>поле «%s» в манифесте (%s) — не %s</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;%s&quot; is not %s</source>
        <translation>поле «%s» в манифесте — не %s</translation>
    </message>
    <message>
        <source>the manifest gives %s its &quot;%s&quot; twice</source>
        <translation>%s: в манифесте поле «%s» указано дважды</translation>
    </message>
    <message>
        <source>the manifest gives its &quot;%s&quot; twice</source>
        <translation>в манифесте поле «%s» указано дважды</translation>
    </message>
    <message>
        <source>the manifest is not a Zanfor backup&apos;s</source>
        <translation>манифест не от резервной копии Zanfor</translation>
    </message>
    <message>
        <source>the manifest&apos;s categories are not all names</source>
        <translation>не все категории в манифесте — имена</translation>
    </message>
    <message>
        <source>the manifest lists more than %zu categories</source>
        <translation>в манифесте категорий больше, чем %zu</translation>
    </message>
    <message>
        <source>a file of the manifest is no object (%s)</source>
        <translation>файл в манифесте — не объект (%s)</translation>
    </message>
    <message>
        <source>the manifest is of format version %s, which this program does not know</source>
        <translation>у манифеста версия формата %s, которую эта программа не знает</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>the manifest&apos;s categories are no list</source>
        <translation>категории в манифесте — не список</translation>
    </message>
    <message>
        <source>the manifest lists no files</source>
        <translation>в манифесте нет списка файлов</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true или false</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>the manifest gives %s the size %s, which is no whole number of bytes under 2 GiB</source>
        <translation>%s: в манифесте размер %s — не целое число байтов меньше 2 ГиБ</translation>
    </message>
    <message>
        <source>the manifest gives %s the attributes %s, which are no whole number from 0 to 65535</source>
        <translation>%s: в манифесте атрибуты %s — не целое число от 0 до 65535</translation>
    </message>
    <message>
        <source>the manifest nests deeper than %d levels</source>
        <translation>в манифесте уровней вложенности больше, чем %d</translation>
    </message>
    <message>
        <source>a file of the manifest lacks its path, size or attributes (%s)</source>
        <translation>у файла в манифесте нет пути, размера или атрибутов (%s)</translation>
    </message>
    <message>
        <source>the manifest lists %s both as absent and as missing</source>
        <translation>%s: в манифесте отмечен и как отсутствующий (absent), и как недостающий (missing)</translation>
    </message>
    <message>
        <source>the manifest gives %s no SHA-256</source>
        <translation>%s: в манифесте нет суммы SHA-256</translation>
    </message>
    <message>
        <source>the manifest gives %s a SHA-256 that is not 64 lowercase hexadecimal digits</source>
        <translation>%s: сумма SHA-256 в манифесте — не 64 строчные шестнадцатеричные цифры</translation>
    </message>
    <message>
        <source>the manifest&apos;s path %s is no byte string</source>
        <translation>путь %s в манифесте — не строка байтов</translation>
    </message>
    <message>
        <source>the manifest is no JSON: %s</source>
        <translation>манифест — не JSON: %s</translation>
    </message>
    <message>
        <source>the manifest is no JSON</source>
        <translation>манифест — не JSON</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>Delete: %zu file deleted.</source>
        <translation>Удаление: удалён %zu файл.</translation>
    </message>
    <message>
        <source>Delete: %zu of %zu file not deleted.</source>
        <translation>Удаление: не удалено файлов: %zu из %zu.</translation>
    </message>
    <message>
        <source>Delete: %zu of %zu files not deleted.</source>
        <translation>Удаление: не удалено файлов: %zu из %zu.</translation>
    </message>
    <message>
        <source>Create directory</source>
        <translation>Создание папки</translation>
    </message>
    <message>
        <source>Delete directory</source>
        <translation>Удаление папки</translation>
    </message>
    <message>
        <source>Delete directory: %s deleted.</source>
        <translation>Удаление папки: %s удалена.</translation>
    </message>
    <message>
        <source>it and the files after it were not saved</source>
        <translation>он и следующие за ним файлы не сохранены</translation>
    </message>
    <message>
        <source>Not saved: %s: %s</source>
        <translation>Не сохранено: %s: %s</translation>
    </message>
    <message>
        <source>Not saved: %s is 2 GiB or larger</source>
        <translation>Не сохранено: %s — 2 ГиБ или больше</translation>
    </message>
    <message>
        <source>Not saved: %s: there is not enough memory to hold it</source>
        <translation>Не сохранено: %s: для него не хватает памяти</translation>
    </message>
    <message>
        <source>Not saved: %s could not be opened on the phone</source>
        <translation>Не сохранено: %s не удалось открыть в телефоне</translation>
    </message>
    <message>
        <source>Not saved: %s could not be read from the phone; no local file was written</source>
        <translation>Не сохранено: %s не удалось прочитать из телефона; файл на компьютере не записан</translation>
    </message>
    <message>
        <source>Not saved: %s: the folder %s cannot be made: %s</source>
        <translation>Не сохранено: %s: не удаётся создать папку %s: %s</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачивание</translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation>Сохранение папки</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Сохранение всего</translation>
    </message>
    <message>
        <source>it and the volumes after it were not saved</source>
        <translation>он и следующие за ним диски не сохранены</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Перетаскивание</translation>
    </message>
    <message>
        <source>no phone is connected</source>
        <translation>телефон не подключён</translation>
    </message>
    <message>
        <source>no folder of your own for its copy (%s)</source>
        <translation>нет своей папки для его копии (%s)</translation>
    </message>
    <message>
        <source>the free space of %s is not known (%s)</source>
        <translation>свободное место в %s неизвестно (%s)</translation>
    </message>
    <message>
        <source>the drag&apos;s file, %llu bytes, does not fit in %s: it has %llu bytes free, of which %llu stay free for other programs</source>
        <translation>перетаскиваемый файл (байтов: %llu) не помещается в %s: там свободно байтов: %llu, из них %llu остаются свободными для других программ</translation>
    </message>
    <message>
        <source>the drag&apos;s %zu files, %llu bytes, do not fit in %s: it has %llu bytes free, of which %llu stay free for other programs</source>
        <translation>перетаскиваемые файлы (файлов: %zu, байтов: %llu) не помещаются в %s: там свободно байтов: %llu, из них %llu остаются свободными для других программ</translation>
    </message>
    <message>
        <source>no folder for its copy in %s (%s)</source>
        <translation>нет папки для его копии в %s (%s)</translation>
    </message>
    <message>
        <source>Not dropped: %s: %s</source>
        <translation>Не перетащено: %s: %s</translation>
    </message>
    <message>
        <source>it and the files after it were not read</source>
        <translation>он и следующие за ним файлы не прочитаны</translation>
    </message>
    <message>
        <source>the read was stopped</source>
        <translation>чтение остановлено</translation>
    </message>
    <message>
        <source>%s; the drop gets no copy of it</source>
        <translation>%s; копия при перетаскивании не передана</translation>
    </message>
    <message>
        <source>its copy %s cannot be written: %s</source>
        <translation>не удаётся записать его копию %s: %s</translation>
    </message>
    <message>
        <source>another command is running</source>
        <translation>выполняется другая команда</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>имя пустое</translation>
    </message>
    <message>
        <source>the name &quot;%s&quot; is a folder&apos;s own mark</source>
        <translation>имя «%s» — служебное обозначение папки</translation>
    </message>
    <message>
        <source>the name holds &quot;/&quot;</source>
        <translation>в имени есть «/»</translation>
    </message>
    <message>
        <source>the name holds a NUL</source>
        <translation>в имени есть символ NUL</translation>
    </message>
    <message>
        <source>the name is longer than %zu bytes</source>
        <translation>имя длиннее %zu байт</translation>
    </message>
    <message>
        <source>the local path is longer than %zu bytes</source>
        <translation>путь на компьютере длиннее %zu байт</translation>
    </message>
    <message>
        <source>a link stands in its place</source>
        <translation>на этом месте стоит ссылка</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>the file is 2 GiB or larger</source>
        <translation>размер файла — 2 ГиБ или больше</translation>
    </message>
    <message>
        <source>it cannot be opened: %s</source>
        <translation>его не удаётся открыть: %s</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>its size cannot be read: %s</source>
        <translation>не удаётся узнать его размер: %s</translation>
    </message>
    <message>
        <source>it is 2 GiB or larger</source>
        <translation>его размер — 2 ГиБ или больше</translation>
    </message>
    <message>
        <source>it cannot be read: %s</source>
        <translation>его не удаётся прочитать: %s</translation>
    </message>
    <message>
        <source>Directory name &apos;%s&apos; holds a &apos;/&apos;.</source>
        <translation>В имени папки «%s» есть «/».</translation>
    </message>
    <message>
        <source>Directory name &apos;%s&apos; is not a name.</source>
        <translation>«%s» не может быть именем папки.</translation>
    </message>
    <message>
        <source>Directory name &apos;%s&apos; holds a control character.</source>
        <translation>В имени папки «%s» есть управляющий символ.</translation>
    </message>
    <message>
        <source>Directory name &apos;%s&apos; is longer than %zu characters.</source>
        <translation>Имя папки «%s» длиннее %zu символов.</translation>
    </message>
    <message>
        <source>Open in Phonebook Reader</source>
        <translation>Открытие в просмотре телефонной книги</translation>
    </message>
    <message>
        <source>it was not opened</source>
        <translation>он не открыт</translation>
    </message>
    <message>
        <source>a phone path starts with &quot;/&quot; and its volume (&quot;/a/&quot;)</source>
        <translation>путь в телефоне начинается с «/» и диска («/a/»)</translation>
    </message>
    <message>
        <source>it is longer than %zu characters</source>
        <translation>он длиннее %zu символов</translation>
    </message>
    <message>
        <source>it names no volume (&quot;/a/&quot;)</source>
        <translation>в нём не указан диск («/a/»)</translation>
    </message>
    <message>
        <source>it holds an empty name (&quot;//&quot;)</source>
        <translation>в нём есть пустое имя («//»)</translation>
    </message>
    <message>
        <source>it holds a &quot;.&quot; or &quot;..&quot; name</source>
        <translation>в нём есть имя «.» или «..»</translation>
    </message>
    <message>
        <source>a name holds a control character</source>
        <translation>в имени есть управляющий символ</translation>
    </message>
    <message>
        <source>a name has %zu characters or more, more than the phone keeps</source>
        <translation>в имени %zu символов или больше — больше, чем хранит телефон</translation>
    </message>
    <message>
        <source>the phone did not name its volumes</source>
        <translation>телефон не сообщил, какие у него диски</translation>
    </message>
    <message>
        <source>there is not enough memory to list it</source>
        <translation>не хватает памяти для его списка файлов</translation>
    </message>
    <message>
        <source>there is not enough memory to hold it</source>
        <translation>для него не хватает памяти</translation>
    </message>
    <message>
        <source>the phone did not open it</source>
        <translation>телефон не открыл его</translation>
    </message>
    <message>
        <source>the phone did not give all of it</source>
        <translation>телефон отдал его не полностью</translation>
    </message>
    <message>
        <source>its name has %zu characters or more, more than the phone keeps</source>
        <translation>в его имени %zu символов или больше — больше, чем хранит телефон</translation>
    </message>
    <message>
        <source>its name holds a control character</source>
        <translation>в его имени есть управляющий символ</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Refresh all</source>
        <translation>Обновление всех дисков</translation>
    </message>
    <message>
        <source>Refresh volume</source>
        <translation>Обновление диска</translation>
    </message>
    <message>
        <source>its directory %s could not be made</source>
        <translation>не удалось создать его папку %s</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; what the phone had there was not read before, and may be gone</source>
        <translation>%s: телефон не принял файл; прежний файл телефона не был прочитан заранее и мог пропасть</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; the phone went away, and what it had there is kept nowhere</source>
        <translation>%s: телефон не принял файл; телефон отключился, а прежний файл нигде не сохранён</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; the phone went away, and what it had there is kept in the undo archive %s</source>
        <translation>%s: телефон не принял файл; телефон отключился, а прежний файл сохранён в архиве отмены %s</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; what the phone had there could not be put back, and is kept nowhere</source>
        <translation>%s: телефон не принял файл; прежний файл не удалось вернуть, и он нигде не сохранён</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; what the phone had there could not be put back, and is kept in the undo archive %s</source>
        <translation>%s: телефон не принял файл; прежний файл не удалось вернуть, он сохранён в архиве отмены %s</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; the file the phone had there was put back</source>
        <translation>%s: телефон не принял файл; прежний файл телефона возвращён</translation>
    </message>
    <message>
        <source>%s: stopped; its part was deleted</source>
        <translation>%s: остановлено; отправленная часть удалена</translation>
    </message>
    <message>
        <source>%s: stopped; its part stays on the phone</source>
        <translation>%s: остановлено; отправленная часть осталась в телефоне</translation>
    </message>
    <message>
        <source>%s: the phone did not take it; its part stays on the phone</source>
        <translation>%s: телефон не принял файл; отправленная часть осталась в телефоне</translation>
    </message>
    <message>
        <source>%s: the phone did not take it</source>
        <translation>%s: телефон не принял файл</translation>
    </message>
    <message>
        <source>%s: sent, but the phone did not take its attributes</source>
        <translation>%s: отправлен, но телефон не принял его атрибуты</translation>
    </message>
    <message>
        <source>%s: the phone did not delete it</source>
        <translation>%s: телефон не выполнил удаление</translation>
    </message>
    <message>
        <source>%s: it holds files the archive does not name; it stays</source>
        <translation>%s: в папке есть файлы, которых нет в архиве; она остаётся</translation>
    </message>
    <message>
        <source>the phone did not tell the free space of %s</source>
        <translation>телефон не сообщил, сколько свободно на диске %s</translation>
    </message>
    <message>
        <source>%s: the phone has no volume %s</source>
        <translation>%s: в телефоне нет диска %s</translation>
    </message>
    <message>
        <source>%s: it is longer than the %zu characters of a phone path</source>
        <translation>%s: путь длиннее, чем допускает телефон (наибольшая длина в символах: %zu)</translation>
    </message>
    <message>
        <source>%s: the phone has a directory of that name</source>
        <translation>%s: в телефоне есть папка с таким именем</translation>
    </message>
    <message>
        <source>%s: it lies under the file %s</source>
        <translation>%s: путь проходит через файл %s</translation>
    </message>
    <message>
        <source>%s: it lies under the directory %s, which the archive deletes</source>
        <translation>%s: путь лежит в папке %s, которую архив удаляет</translation>
    </message>
    <message>
        <source>%s: the marker file of its directory %s would be longer than the %zu characters of a phone path</source>
        <translation>%s: путь файла-метки его папки %s длиннее, чем допускает телефон (наибольшая длина в символах: %zu)</translation>
    </message>
    <message>
        <source>%s: %s fills before its directory %s is made</source>
        <translation>%s: диск %s заполнится раньше, чем будет создана его папка %s</translation>
    </message>
    <message>
        <source>%s: %llu bytes, and %s will have %lld bytes free for it</source>
        <translation>%s: байтов: %llu, а на диске %s для него будет свободно байтов: %lld</translation>
    </message>
    <message>
        <source>no data folder: neither XDG_DATA_HOME nor HOME is set</source>
        <translation>нет папки данных: не задана ни XDG_DATA_HOME, ни HOME</translation>
    </message>
    <message>
        <source>%s: no folder for the phone&apos;s files can be made in it</source>
        <translation>%s: в ней нельзя создать папку для файлов телефона</translation>
    </message>
    <message>
        <source>%s: the phone did not take its attributes</source>
        <translation>%s: телефон не принял его атрибуты</translation>
    </message>
    <message>
        <source>%s: the archive no longer holds it</source>
        <translation>%s: его больше нет в архиве</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Открытие файла</translation>
    </message>
    <message>
        <source>Run: %s opened.</source>
        <translation>Открытие файла: %s открыт.</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>его не удаётся открыть</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>она принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>other users can reach it</source>
        <translation>она доступна другим пользователям</translation>
    </message>
    <message>
        <source>no temporary folder is known</source>
        <translation>временная папка неизвестна</translation>
    </message>
    <message>
        <source>%s: it cannot be made</source>
        <translation>%s: не удаётся создать</translation>
    </message>
    <message>
        <source>%s: %lld file saved, %s.</source>
        <translation>%s: сохранён %lld файл, %s.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files saved, %s.</source>
        <translation>
            <numerusform>%s: сохранён %lld файл, %s.</numerusform>
            <numerusform>%s: сохранено %lld файла, %s.</numerusform>
            <numerusform>%s: сохранено %lld файлов, %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>%s: %lld file sent, %s.</source>
        <translation>%s: отправлен %lld файл, %s.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files sent, %s.</source>
        <translation>
            <numerusform>%s: отправлен %lld файл, %s.</numerusform>
            <numerusform>%s: отправлено %lld файла, %s.</numerusform>
            <numerusform>%s: отправлено %lld файлов, %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>%s: %lld file copied, %s.</source>
        <translation>%s: скопирован %lld файл, %s.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files copied, %s.</source>
        <translation>
            <numerusform>%s: скопирован %lld файл, %s.</numerusform>
            <numerusform>%s: скопировано %lld файла, %s.</numerusform>
            <numerusform>%s: скопировано %lld файлов, %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>%s: %lld of %lld files not saved.</source>
        <translation>%s: не сохранено файлов: %lld из %lld.</translation>
    </message>
    <message>
        <source>%s: %lld of %lld files not sent.</source>
        <translation>%s: не отправлено файлов: %lld из %lld.</translation>
    </message>
    <message>
        <source>%s: %lld of %lld files not copied.</source>
        <translation>%s: не скопировано файлов: %lld из %lld.</translation>
    </message>
    <message>
        <source>%s: %lld file not saved.</source>
        <translation>%s: не сохранён %lld файл.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files not saved.</source>
        <translation>
            <numerusform>%s: не сохранён %lld файл.</numerusform>
            <numerusform>%s: не сохранено %lld файла.</numerusform>
            <numerusform>%s: не сохранено %lld файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>%s: %lld file not sent.</source>
        <translation>%s: не отправлен %lld файл.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files not sent.</source>
        <translation>
            <numerusform>%s: не отправлен %lld файл.</numerusform>
            <numerusform>%s: не отправлено %lld файла.</numerusform>
            <numerusform>%s: не отправлено %lld файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>%s: %lld file not copied.</source>
        <translation>%s: не скопирован %lld файл.</translation>
    </message>
    <message numerus="yes">
        <source>%s: %lld files not copied.</source>
        <translation>
            <numerusform>%s: не скопирован %lld файл.</numerusform>
            <numerusform>%s: не скопировано %lld файла.</numerusform>
            <numerusform>%s: не скопировано %lld файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отправка в телефон</translation>
    </message>
    <message>
        <source>Not sent: %s: %s</source>
        <translation>Не отправлено: %s: %s</translation>
    </message>
    <message>
        <source>it and the files after it were not sent</source>
        <translation>он и следующие за ним файлы не отправлены</translation>
    </message>
    <message>
        <source>Not sent: %s: the phone path %s is longer than %zu characters</source>
        <translation>Не отправлено: %s: путь в телефоне %s длиннее %zu символов</translation>
    </message>
    <message>
        <source>Not sent: %s: the phone did not tell the free space of %s</source>
        <translation>Не отправлено: %s: телефон не сообщил, сколько свободно на %s</translation>
    </message>
    <message>
        <source>Not sent: %s could not be created on the phone</source>
        <translation>Не отправлено: %s не удалось создать в телефоне</translation>
    </message>
    <message>
        <source>its part on the phone was deleted, and the phone&apos;s earlier file of this name is gone</source>
        <translation>его часть в телефоне удалена, а прежнего файла телефона с этим именем больше нет</translation>
    </message>
    <message>
        <source>its part on the phone was deleted</source>
        <translation>его часть в телефоне удалена</translation>
    </message>
    <message>
        <source>its part stays on the phone (it could not be deleted), and the phone&apos;s earlier file of this name is gone</source>
        <translation>его часть осталась в телефоне (удалить её не удалось), а прежнего файла телефона с этим именем больше нет</translation>
    </message>
    <message>
        <source>its part stays on the phone (it could not be deleted)</source>
        <translation>его часть осталась в телефоне (удалить её не удалось)</translation>
    </message>
    <message>
        <source>%s; the files after it were not sent</source>
        <translation>%s; следующие за ним файлы не отправлены</translation>
    </message>
    <message>
        <source>Not sent: %s: the phone did not take all of it; %s</source>
        <translation>Не отправлено: %s: телефон принял его не полностью; %s</translation>
    </message>
    <message>
        <source>it is not a local file</source>
        <translation>это не файл на компьютере</translation>
    </message>
    <message>
        <source>a volume name is a slash and one letter</source>
        <translation>имя диска — это косая черта и одна буква</translation>
    </message>
    <message>
        <source>the phone did not count its files</source>
        <translation>телефон не сообщил, сколько на нём файлов</translation>
    </message>
    <message>
        <source>the phone did not list its files</source>
        <translation>телефон не выдал список его файлов</translation>
    </message>
    <message>
        <source>it holds %d files, more than the %d of one listing</source>
        <translation>на нём файлов: %d, это больше, чем вмещает один список (%d)</translation>
    </message>
    <message>
        <source>Feature catalogue &apos;%s&apos; not read: %s.</source>
        <translation>Каталог функций «%s» не прочитан: %s.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Чтение</translation>
    </message>
    <message numerus="yes">
        <source>Read: the %d features of %s read.</source>
        <translation>
            <numerusform>Прочитана %d функция: %s.</numerusform>
            <numerusform>Прочитаны %d функции: %s.</numerusform>
            <numerusform>Прочитано %d функций: %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Write: the features of %s written.</source>
        <translation>Запись: функции категории %s записаны.</translation>
    </message>
    <message>
        <source>Write: the features of %s were not all written.</source>
        <translation>Запись: функции категории %s записаны не все.</translation>
    </message>
    <message>
        <source>Load from phone</source>
        <translation>Загрузка из телефона</translation>
    </message>
    <message>
        <source>Load from phone: seem %s, record %s, %d bytes.</source>
        <translation>Загрузка из телефона: сем %s, запись %s, %d Б.</translation>
    </message>
    <message>
        <source>Save to phone</source>
        <translation>Сохранение в телефон</translation>
    </message>
    <message>
        <source>Save to phone: seem %s, record %s written, %d bytes.</source>
        <translation>Сохранение в телефон: сем %s, запись %s записана, %d Б.</translation>
    </message>
    <message>
        <source>the seem editor</source>
        <translation>редактор семов</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Загрузка из файла</translation>
    </message>
    <message>
        <source>Load from file: %s, %lld bytes.</source>
        <translation>Загрузка из файла: %s, %lld Б.</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Сохранение в файл</translation>
    </message>
    <message>
        <source>Save to file: %s written, %lld bytes.</source>
        <translation>Сохранение в файл: %s записан, %lld Б.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>the editor shows files of up to 4 GiB</source>
        <translation>редактор открывает файлы размером до 4 ГиБ</translation>
    </message>
    <message>
        <source>no free name for the copy</source>
        <translation>нет свободного имени для копии</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X as the phone had it: kept in %s</source>
        <translation>Сем %04X, запись %04X в том виде, как она была в телефоне: сохранена в %s</translation>
    </message>
    <message>
        <source>Seem %04X, record %04X as the phone had it: already kept in %s</source>
        <translation>Сем %04X, запись %04X в том виде, как она была в телефоне: уже сохранена в %s</translation>
    </message>
    <message>
        <source>the phone did not give the record as it is now</source>
        <translation>телефон не выдал текущее содержимое записи</translation>
    </message>
    <message>
        <source>the journal cannot keep it: %s</source>
        <translation>журнал семов не может её сохранить: %s</translation>
    </message>
    <message>
        <source>it is the phonebook file itself</source>
        <translation>это сам файл телефонной книги</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%s&quot;: %s.</source>
        <translation>Не удаётся записать файл «%s»: %s.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%s&quot;: %s.</source>
        <translation>Не удаётся открыть файл «%s»: %s.</translation>
    </message>
    <message>
        <source>First PhoneBook Entry not found!</source>
        <translation>Первая запись телефонной книги не найдена!</translation>
    </message>
    <message>
        <source>the phonebook list</source>
        <translation>список телефонной книги</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытие</translation>
    </message>
    <message>
        <source>The phonebook file ends inside the block at offset %zu; the entries before it are listed.</source>
        <translation>Файл телефонной книги обрывается внутри блока по смещению %zu; записи до него показаны в списке.</translation>
    </message>
    <message>
        <source>The phonebook file ends inside entry %d at offset %zu, in its name; the entries before it are listed.</source>
        <translation>Файл телефонной книги обрывается внутри записи %d по смещению %zu, в её имени; записи до неё показаны в списке.</translation>
    </message>
    <message>
        <source>The phonebook file ends inside entry %d at offset %zu, in its number; the entries before it are listed.</source>
        <translation>Файл телефонной книги обрывается внутри записи %d по смещению %zu, в её номере; записи до неё показаны в списке.</translation>
    </message>
    <message>
        <source>The phonebook file ends inside entry %d at offset %zu, after its number; the entries up to it are listed.</source>
        <translation>Файл телефонной книги обрывается внутри записи %d по смещению %zu, после её номера; записи до неё включительно показаны в списке.</translation>
    </message>
    <message>
        <source>File too large (2 GiB or more)</source>
        <translation>Файл слишком большой (2 ГиБ или больше)</translation>
    </message>
    <message>
        <source>%s KB</source>
        <translation>%s КБ</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message>
        <source>%llu bytes</source>
        <translation>%llu Б</translation>
    </message>
    <message>
        <source>%lld s</source>
        <translation>%lld с</translation>
    </message>
    <message>
        <source>1 volume</source>
        <translation>1 диск</translation>
    </message>
    <message numerus="yes">
        <source>%d volumes</source>
        <translation>
            <numerusform>%d диск</numerusform>
            <numerusform>%d диска</numerusform>
            <numerusform>%d дисков</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh volume: %s, %s, %s.</source>
        <translation>Обновление диска: %s, %s, %s.</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 файл</translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld файл</numerusform>
            <numerusform>%lld файла</numerusform>
            <numerusform>%lld файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Не удаётся выделить память</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Устройство или ресурс занято</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Недопустимый аргумент</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>Каталог не пуст</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Превышена дисковая квота</translation>
    </message>
</context>
<context>
    <name>QtInteraction</name>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Заменить все</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Остаться</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Отбросить</translation>
    </message>
</context>
<context>
    <name>SeemHistoryDialog</name>
    <message>
        <source>Kept</source>
        <translation>Сохранена</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Differs from the editor</source>
        <translation>Отличается от редактора</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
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
    <message>
        <source>The backup was written, but these files could not be read and are listed in it as missing:</source>
        <translation>Резервная копия записана, но эти файлы не удалось прочитать, и в ней они отмечены как недостающие:</translation>
    </message>
    <message>
        <source>The backup was written, but these files are not in it:</source>
        <translation>Резервная копия записана, но этих файлов в ней нет:</translation>
    </message>
    <message>
        <source>These files were not restored:</source>
        <translation>Эти файлы не восстановлены:</translation>
    </message>
    <message>
        <source>The time each category takes shows once a transfer has measured the phone&apos;s pace.</source>
        <translation>Время для каждой категории появится, когда передача файлов измерит скорость телефона.</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it with %2 from the phone?</source>
        <translation>%1 уже существует. Заменить его файлом %2 из телефона?</translation>
    </message>
    <message>
        <source>These files were not saved:</source>
        <translation>Эти файлы не сохранены:</translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation>Сохранить папку</translation>
    </message>
    <message>
        <source>These files and folders were not saved:</source>
        <translation>Эти файлы и папки не сохранены:</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Сохранить всё</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Перетаскивание</translation>
    </message>
    <message>
        <source>These files were not dropped:</source>
        <translation>Эти файлы не перетащены:</translation>
    </message>
    <message>
        <source>Read only</source>
        <comment>file attribute</comment>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Hidden</source>
        <comment>file attribute</comment>
        <translation>Скрытый</translation>
    </message>
    <message>
        <source>System</source>
        <comment>file attribute</comment>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Volume</source>
        <comment>file attribute</comment>
        <translation>Метка диска</translation>
    </message>
    <message>
        <source>Directory</source>
        <comment>file attribute</comment>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Archive</source>
        <comment>file attribute</comment>
        <translation>Архивный</translation>
    </message>
    <message>
        <source>No Distribute</source>
        <comment>file attribute</comment>
        <translation>Без распространения</translation>
    </message>
    <message>
        <source>User file</source>
        <comment>file attribute</comment>
        <translation>Обычный файл</translation>
    </message>
    <message>
        <source>No folder of your own for the copy of &apos;%1&apos;: %2.</source>
        <translation>Нет своей папки для копии «%1»: %2.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more (see the log)</source>
        <translation>
            <numerusform>... и ещё %n (см. журнал)</numerusform>
            <numerusform>... и ещё %n (см. журнал)</numerusform>
            <numerusform>... и ещё %n (см. журнал)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is already on the phone and is read only. Replace it with %2?</source>
        <translation>%1 уже есть в телефоне и доступен только для чтения. Заменить его файлом %2?</translation>
    </message>
    <message>
        <source>%1 is already on the phone. Replace it with %2?</source>
        <translation>%1 уже есть в телефоне. Заменить его файлом %2?</translation>
    </message>
    <message>
        <source>Can&apos;t upload file &apos;%1&apos;. File size %2 KB, free space %3 KB.
</source>
        <translation>Не удаётся отправить файл «%1». Размер файла %2 КБ, свободно %3 КБ.
</translation>
    </message>
    <message>
        <source>These files were not sent:</source>
        <translation>Эти файлы не отправлены:</translation>
    </message>
    <message>
        <source>Its seem record could not be read.</source>
        <translation>Запись сема этой функции не удалось прочитать.</translation>
    </message>
    <message>
        <source>Its byte or bit lies outside the seem record.</source>
        <translation>Её байт или бит лежит за пределами записи сема.</translation>
    </message>
    <message>
        <source>Bit %1: %2</source>
        <translation>Бит %1: %2</translation>
    </message>
    <message>
        <source>Bit %1: no feature of the catalogue</source>
        <translation>Бит %1: в каталоге функций нет функции для него</translation>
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
