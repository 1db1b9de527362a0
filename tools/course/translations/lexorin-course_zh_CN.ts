<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CourseMessages</name>
    <message>
        <source>reading recordings</source>
        <translation>正在读取录音</translation>
    </message>
    <message>
        <source>audio file not found or not readable: %1</source>
        <translation>找不到音频文件或无法读取：%1</translation>
    </message>
    <message>
        <source>not an MP3 file: %1</source>
        <translation>不是 MP3 文件：%1</translation>
    </message>
    <message>
        <source>%1: already exists; use --force to replace it</source>
        <translation>%1：已存在；要替换它请加 --force</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1：无法读取：%2</translation>
    </message>
    <message>
        <source>%1 not written: %2 problem(s) in %3</source>
        <translation>未写入 %1：%3 中有 %2 处问题</translation>
    </message>
    <message>
        <source>%1: no sentences; %2 not written</source>
        <translation>%1：没有句子；未写入 %2</translation>
    </message>
    <message>
        <source>own course; Lexorin uses the file&apos;s own counts</source>
        <translation>自制课程；Lexorin 使用文件自身的课数和句数</translation>
    </message>
    <message>
        <source>no series uses the name %1</source>
        <translation>没有哪个系列使用文件名 %1</translation>
    </message>
    <message>
        <source>%1: the lesson file Lexorin used last cannot get its own name back (a file already has that name, or the folder cannot be written); move one of them out of the folder first</source>
        <translation>%1：Lexorin 上次使用的课文文件无法恢复原名（已有文件占用该名称，或文件夹不可写）；请先把其中一个移出文件夹</translation>
    </message>
    <message>
        <source>Lexorin is running; close it first, then make the course again</source>
        <translation>Lexorin 正在运行；请先关闭它，再重新制作课程</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a series code; &apos;lexorin-course series&apos; lists them</source>
        <translation>“%1”不是系列代码；“lexorin-course series”可列出全部系列</translation>
    </message>
    <message>
        <source>cannot create a file in %1</source>
        <translation>无法在 %1 中创建文件</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>cannot replace %1</source>
        <translation>无法替换 %1</translation>
    </message>
    <message>
        <source>%1: appeared while it was built; nothing replaced</source>
        <translation>%1：制作期间出现了同名文件；没有替换任何文件</translation>
    </message>
    <message>
        <source>%1: %2 s, shorter than %3 s: %4</source>
        <translation>%1：%2 秒，短于 %3 秒：%4</translation>
    </message>
    <message>
        <source>%1: %2 s, longer than %3 s: %4</source>
        <translation>%1：%2 秒，长于 %3 秒：%4</translation>
    </message>
    <message>
        <source>%1: %2 lessons, %3 sentences, %4 of recording</source>
        <translation>%1：%2 课，%3 句，录音时长 %4</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>请检查 %1</translation>
    </message>
    <message>
        <source>check %1 more line(s) like those</source>
        <translation>另有 %1 行类似情况，请检查</translation>
    </message>
    <message>
        <source>left out %1 line(s), %2: %3</source>
        <translation>略去 %1 行，%2：%3</translation>
    </message>
    <message>
        <source>reading records</source>
        <translation>正在读取记录</translation>
    </message>
    <message>
        <source>the recording is not MP3</source>
        <translation>该录音不是 MP3</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1：无法写入：%2</translation>
    </message>
    <message>
        <source>%1: the folder is not empty; export into a new or empty folder</source>
        <translation>%1：文件夹不是空的；请导出到新的或空的文件夹</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1：无法创建文件夹</translation>
    </message>
    <message>
        <source>--timing names the timing file of a single recording</source>
        <translation>--timing 只能为单个录音指定时间文件</translation>
    </message>
    <message>
        <source>%1: no such recording</source>
        <translation>%1：没有这个录音</translation>
    </message>
    <message>
        <source>%1: no lyrics or subtitle file beside it (%2.lrc, .srt or .vtt)</source>
        <translation>%1：旁边没有歌词或字幕文件（%2.lrc、.srt 或 .vtt）</translation>
    </message>
    <message>
        <source>%1 characters, split into %2 sentences at its punctuation</source>
        <translation>%1 个字符，已按标点拆成 %2 句</translation>
    </message>
    <message>
        <source>%1: the MP3 encoder failed</source>
        <translation>%1：MP3 编码失败</translation>
    </message>
    <message>
        <source>its speech does not pause within %1 s of its time: cut there</source>
        <translation>在其时间后 %1 秒内语音没有停顿：在此处截断</translation>
    </message>
    <message>
        <source>its times span %1 s, more than %2 s: ended where its speech pauses</source>
        <translation>其时间跨度 %1 秒，超过 %2 秒：在语音停顿处结束</translation>
    </message>
    <message>
        <source>%1 timed line(s) start after the recording&apos;s end</source>
        <translation>有 %1 行带时间的歌词开始于录音结束之后</translation>
    </message>
    <message>
        <source>starts after the end of the recording</source>
        <translation>开始于录音结束之后</translation>
    </message>
    <message>
        <source>%1: no sentence with English text within the recording %2</source>
        <translation>%1：在录音 %2 的时长内没有含英文的句子</translation>
    </message>
    <message>
        <source>lesson %1/%2 %3: %4 sentences, %5 of recording so far; about %6 s left</source>
        <translation>第 %1/%2 课 %3：已有 %4 句，录音 %5；大约还需 %6 秒</translation>
    </message>
    <message>
        <source>the times do not fit the recording, so sentences would hold the wrong speech; nothing written. Check the timing file, or import it as it is with --accept-mismatch</source>
        <translation>时间与录音不符，句子会配上错误的语音；未写入任何文件。请检查时间文件，或加 --accept-mismatch 按原样导入</translation>
    </message>
    <message>
        <source>%1 does not fit %2: %3</source>
        <translation>%1 与 %2 不符：%3</translation>
    </message>
    <message>
        <source>file: %1</source>
        <translation>文件：%1</translation>
    </message>
    <message>
        <source>lessons: %1</source>
        <translation>课数：%1</translation>
    </message>
    <message>
        <source>sentences: %1</source>
        <translation>句数：%1</translation>
    </message>
    <message>
        <source>recording time: %1</source>
        <translation>录音时长：%1</translation>
    </message>
    <message>
        <source>  lesson %1: %2 sentences, %3</source>
        <translation>  第 %1 课：%2 句，%3</translation>
    </message>
    <message>
        <source>order: ok (lessons ascending, contiguous, from 1 without gaps)</source>
        <translation>顺序：正确（课号从 1 起递增、连续、无缺号）</translation>
    </message>
    <message>
        <source>order: BROKEN at %1</source>
        <translation>顺序：有误，%1</translation>
    </message>
    <message>
        <source>recordings: BROKEN, not playable MP3 at records %1</source>
        <translation>录音：有误，第 %1 条记录不是可播放的 MP3</translation>
    </message>
    <message>
        <source>catalogue: %1</source>
        <translation>目录：%1</translation>
    </message>
    <message>
        <source>%1: breaks a rule the program relies on</source>
        <translation>%1：违反了程序依赖的规则</translation>
    </message>
    <message>
        <source>no such file, or it cannot be read</source>
        <translation>没有这个文件，或无法读取</translation>
    </message>
    <message>
        <source>damaged, or not a lesson file</source>
        <translation>文件已损坏，或不是课文文件</translation>
    </message>
    <message>
        <source>encrypted with another password, or not a lesson file</source>
        <translation>用其他密码加密，或不是课文文件</translation>
    </message>
    <message>
        <source>a database without the lesson table &quot;awaytable&quot;</source>
        <translation>数据库中没有课文表“awaytable”</translation>
    </message>
    <message>
        <source>the first lesson is %1; lessons must start at 1</source>
        <translation>第一课是第 %1 课；课号必须从 1 开始</translation>
    </message>
    <message>
        <source>lesson %1 comes after lesson %2; lessons must be in ascending order</source>
        <translation>第 %1 课排在第 %2 课之后；课号必须递增</translation>
    </message>
    <message>
        <source>lesson %1 follows lesson %2; lesson %3 is missing</source>
        <translation>第 %2 课之后是第 %1 课；缺少第 %3 课</translation>
    </message>
    <message>
        <source>Usage: lexorin-course import --series CODE [OPTIONS] LESSON1.mp3 [LESSON2.mp3 ...]
       lexorin-course speak --series CODE [OPTIONS] TEXT.txt
       lexorin-course series [--folder DIR]
       lexorin-course score --sentence TEXT RECORDING
       lexorin-course build [--force] MANIFEST.tsv OUT.lsn
       lexorin-course info FILE.lsn
       lexorin-course export FILE.lsn DIR

Makes, inspects and unpacks Lexorin lesson files.

Commands:
  import   Make the course of series CODE from recordings (MP3, WAV, FLAC, Ogg,
           M4A, MP4, WebM, MKV and whatever else FFmpeg reads),
           one lesson per recording, numbered 1, 2, 3, ... in the order given.
           Each recording is cut into one record per sentence at the times of
           its lyrics or subtitle file, found beside it by its base name (.lrc,
           .srt, .vtt). Text may be UTF-8, UTF-16 or GB18030 (GBK), also mixed
           line by line; a Chinese translation on the same line or on a line with
           the same time is left out. The sentences keep the characters of an
           ordinary keyboard: curly quotes and apostrophes become &apos; and &quot;, dashes
           -, the ellipsis ..., full-width letters, digits and punctuation their
           ASCII forms, × x, ½ 1/2, ℃ &quot;degrees C&quot;, ß ss, æ ae, accents are dropped
           and control characters left out; other characters no keyboard types
           are told. A sentence over 400 characters is split at its punctuation.
           Every sentence gets up to 150 ms of the quiet before it and ends 250 ms
           after its speech at most, and is encoded as mono MP3; one without an
           end time, or spanning over 30 s, ends where its speech pauses (at most
           30 s). A video without a timing file beside it is timed by its own
           subtitle track; a recording given with --text is timed by finding
           where it says each sentence of the text. Each sentence is listened
           to by the speech recogniser: times off by a constant are moved;
           times that do not fit the recording, or a recording in which most
           sentences are not heard, stop the import (see --accept-mismatch).
  speak    Make the course of series CODE from a plain text (UTF-8 or GB18030)
           spoken by the Flite speech synthesiser, one record per sentence.
           Lines run on; a sentence ends at . ! ? or ... unless the next word
           starts in lower case, and not after Mr. Mrs. Ms. Dr. Prof. St. Mt.
           e.g. i.e. vs. cf., an initial (J. K.) or No. before a number; a stop
           inside a word (3.5, U.S.A) ends nothing. A blank line or a line
           &quot;# Lesson N&quot; starts the next lesson (N must be its number); other
           lines starting with # are comments. Text is kept as import keeps it:
           Chinese translations are left out, typography becomes ASCII, long
           sentences are split.
  series   List the series: code, file name, the lessons and sentences the
           catalogue expects, and the file found in the lesson folder.
  score    Tell which words of the sentence TEXT the speech recogniser heard
           in RECORDING (MP3, WAV, FLAC, Ogg), as one JSON object:
             {&quot;sentence&quot;: TEXT, &quot;score&quot;: 0-100 or null,
              &quot;words&quot;: [{&quot;word&quot;: &quot;Good&quot;, &quot;heard&quot;: true}, ...]}
           The score is the share of the words heard; null when it caught
           none of them. It tells which words came through, not how well
           they were pronounced.
  build    Make a new lesson file from a manifest: one line per sentence with five
           tab-separated fields, taken literally (no quoting):
             lesson  sentence  audio file (MP3)  normal (1/0)  male (1/0)
           Audio paths are absolute or relative to the manifest&apos;s folder. Blank
           lines and lines starting with &apos;#&apos; are ignored. Lessons must run 1, 2,
           3, ... in ascending order without gaps.
  info     Show lessons, sentences per lesson and recording time, check the lesson
           order, and compare with the counts the catalogue gives for the file&apos;s
           name; a file with other counts is an own course, shown by Lexorin
           with its own counts.
  export   Write DIR/manifest.tsv and the recordings (DIR/0001.mp3, ...) from which
           &apos;build&apos; makes the same rows again. DIR must be new or empty.

Options:
  --series CODE         import, speak: the series the course fills (see
                        &apos;series&apos;)
  -o FILE               import, speak: write FILE instead of the series&apos; file in the
                        lesson folder (Lexorin&apos;s own folder when it runs from
                        its build folder, else ~/.local/share/Lexorin)
  --timing FILE         import: the lyrics or subtitle file of a single recording
  --text FILE           import: the plain text said in a single recording,
                        found in it instead of a timing file (music, applause
                        and words not in the text are passed over)
  --lessons-from-names  import: order the lessons by the first number in the
                        recordings&apos; file names, in digits or in Chinese
                        numerals after 第 (第三课)
  --accept-mismatch     import: write the course even when a timing file
                        does not fit its recording (lines past its end, sound
                        after the last timed sentence, or most sentences not
                        heard in their clips)
  --slow                import: mark the recordings as slow speech (慢速);
                        speak: speak slower, marked as slow speech
  --female              import: mark the recordings as a female voice;
                        speak: the female voice cmu_us_slt (the default)
  --male                speak: the male voice cmu_us_rms
  --name NAME           import, speak: the course&apos;s own name, kept in its file;
                        Lexorin shows it beside the series&apos; place
  --force               build, import, speak: replace an existing file, once the new
                        one is complete
  --folder DIR          series: look for the files in DIR
  --sentence TEXT       score: the sentence said in the recording
  -h, --help            show this help and exit

A new file takes its name only once it is complete. build, import and speak
refuse to write while Lexorin runs, because the series in use then carries
another name.

Exit status: 0 done, 1 refused or a rule broken, 2 wrong usage.
</source>
        <translation>用法：lexorin-course import --series 代码 [选项] 第1课.mp3 [第2课.mp3 ...]
      lexorin-course speak --series 代码 [选项] 课文.txt
      lexorin-course series [--folder 文件夹]
      lexorin-course score --sentence 文本 录音
      lexorin-course build [--force] 清单.tsv 输出.lsn
      lexorin-course info 文件.lsn
      lexorin-course export 文件.lsn 文件夹

制作、查看和拆开 Lexorin 的课文文件。

命令：
  import   用录音（MP3、WAV、FLAC、Ogg、M4A、MP4、WebM、MKV 及 FFmpeg 能读的
           其他文件）制作系列“代码”的课程，每个录音
           一课，按给出的顺序编为第 1、2、3……课。每个录音按其歌词或字幕
           文件（与录音同名、放在旁边的 .lrc、.srt、.vtt）中的时间切成
           一句一条记录。文本可以是 UTF-8、UTF-16 或 GB18030（GBK），也可
           逐行混用；同一行或同一时间的中文翻译会被略去。句子只保留普通键盘
           能打出的字符：弯引号和撇号变为 &apos; 和 &quot;，破折号变为 -，省略号变为
           ...，全角字母、数字和标点变为半角，× 变为 x，½ 变为 1/2，℃ 变为
           &quot;degrees C&quot;，ß 变为 ss，æ 变为 ae，去掉重音符号，略去控制字符；
           其他键盘打不出的字符会提示。超过 400 个字符的句子在标点处拆开。
           每句前留最多 150 毫秒的静音，在语音结束后最多 250 毫秒处结束，编码
           为单声道 MP3；没有结束时间或跨度超过 30 秒的句子在语音停顿处结束
           （最长 30 秒）。旁边没有时间文件的视频用它自己的字幕轨定时；用
           --text 给出文本的录音，按录音里说出文本各句的地方定时。每一句都由
           语音识别器听过：整体偏移的时间会被移正；时间与录音不符，或录音里
           大多数句子没听到时，停止导入（见 --accept-mismatch）。
  speak    用纯文本（UTF-8 或 GB18030）制作系列“代码”的课程，由 Flite
           语音合成器朗读，一句一条记录。各行连续成文；句子在 . ! ? 或 ...
           处结束，除非下一个词以小写字母开头；Mr. Mrs. Ms. Dr. Prof. St.
           Mt. e.g. i.e. vs. cf.、姓名首字母（J. K.）和数字前的 No. 不结束
           句子；词中的点（3.5、U.S.A）也不结束句子。空行或“# Lesson N”
           一行开始下一课（N 必须是该课的课号）；其他以 # 开头的行是注释。
           文本的处理与 import 相同：略去中文翻译，排版符号变为 ASCII，
           过长的句子拆开。
  score    说出语音识别器在“录音”（MP3、WAV、FLAC、Ogg）里听出了句子“文本”
           的哪些词，输出一个 JSON 对象：
             {&quot;sentence&quot;: 文本, &quot;score&quot;: 0-100 或 null,
              &quot;words&quot;: [{&quot;word&quot;: &quot;Good&quot;, &quot;heard&quot;: true}, ...]}
           成绩是听出的词所占的比例；一个词也没听出时为 null。它只说明哪些词
           被听到了，不评判发音好坏。
  series   列出各系列：代码、文件名、目录给出的课数和句数，以及课文文件夹
           中找到的文件。
  build    按清单制作新的课文文件：每句一行，五个字段用制表符分隔，按字面
           读取（不加引号）：
             课号  句子  音频文件（MP3）  正常语速（1/0）  男声（1/0）
           音频路径可以是绝对路径，或相对于清单所在的文件夹。空行和以 &apos;#&apos;
           开头的行被忽略。课号必须从 1 起递增，不能有缺号。
  info     显示课数、每课句数和录音时长，检查课的顺序，并与目录按文件名给出
           的数目比较；数目不同的文件是自制课程，Lexorin 显示它自身的数目。
  export   写出 文件夹/manifest.tsv 和录音（文件夹/0001.mp3 ……），build
           可由它们重新做出相同的记录。文件夹必须是新的或空的。

选项：
  --series 代码         import、speak：课程要填入的系列（见“series”）
  -o 文件               import、speak：写入该文件，而不是课文文件夹中该系列
                        的文件（Lexorin 从构建文件夹运行时是它自己的文件夹，
                        否则是 ~/.local/share/Lexorin）
  --timing 文件         import：单个录音的歌词或字幕文件
  --text 文件           import：单个录音里说的纯文本，在录音里找出各句，
                        代替时间文件（音乐、掌声和文本里没有的话会跳过）
  --lessons-from-names  import：按录音文件名中的第一个数字排列各课，数字可以
                        是阿拉伯数字，也可以是“第”后的中文数字（第三课）
  --accept-mismatch     import：即使时间文件与录音不符（有的行超出录音结尾，
                        最后一句之后还有声音，或大多数句子在各自的片段里
                        没听到），也写出课程
  --slow                import：把录音标为慢速；
                        speak：放慢朗读，并标为慢速
  --female              import：把录音标为女声；
                        speak：使用女声 cmu_us_slt（默认）
  --male                speak：使用男声 cmu_us_rms
  --name 名称           import、speak：课程自己的名称，存在课程文件里；
                        Lexorin 把它显示在系列位置的旁边
  --force               build、import、speak：新文件完成后替换已有的文件
  --folder 文件夹       series：在该文件夹中查找文件
  --sentence 文本       score：录音里说的句子
  -h, --help            显示本说明并退出

新文件完成后才会使用它的名称。Lexorin 运行时 build、import 和 speak 拒绝
写入，因为那时正在使用的系列换了名称。

退出状态：0 完成，1 被拒绝或违反规则，2 用法错误。
</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>选项“%1”需要一个值</translation>
    </message>
    <message>
        <source>try &apos;lexorin-course --help&apos;</source>
        <translation>请运行“lexorin-course --help”查看用法</translation>
    </message>
    <message>
        <source>import needs --series CODE; &apos;lexorin-course series&apos; lists them</source>
        <translation>import 需要 --series 代码；“lexorin-course series”可列出全部系列</translation>
    </message>
    <message>
        <source>speak needs --series CODE; &apos;lexorin-course series&apos; lists them</source>
        <translation>speak 需要 --series 代码；“lexorin-course series”可列出全部系列</translation>
    </message>
    <message>
        <source>speak takes --female or --male, not both</source>
        <translation>speak 只能用 --female 或 --male 之一，不能同时用</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知命令“%1”</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; for &apos;%2&apos;</source>
        <translation>“%2”没有选项“%1”</translation>
    </message>
    <message>
        <source>wrong number of arguments; usage: %1</source>
        <translation>参数个数不对；用法：%1</translation>
    </message>
    <message>
        <source>present, not readable as a lesson file</source>
        <translation>存在，但无法作为课文文件读取</translation>
    </message>
    <message>
        <source>present: %1 lessons, %2 sentences%3</source>
        <translation>存在：%1 课，%2 句%3</translation>
    </message>
    <message>
        <source> (own course)</source>
        <translation>（自制课程）</translation>
    </message>
    <message>
        <source> (own course &quot;%1&quot;)</source>
        <translation>（自制课程“%1”）</translation>
    </message>
    <message>
        <source>lesson folder: %1</source>
        <translation>课文文件夹：%1</translation>
    </message>
    <message>
        <source>myaway.lsn is present: the series in use while Lexorin runs, or left by a program that was stopped; it gets its own name back at the next start or exit</source>
        <translation>myaway.lsn 存在：这是 Lexorin 运行时正在使用的系列，或是被中止的程序留下的；下次启动或退出时它会恢复原名</translation>
    </message>
    <message>
        <source>%1: no sentence with English text</source>
        <translation>%1：没有含英文的句子</translation>
    </message>
    <message>
        <source>lesson %1/%2: %3 sentences, %4 of speech so far</source>
        <translation>第 %1/%2 课：已有 %3 句，语音 %4</translation>
    </message>
    <message>
        <source>Flite cannot load the voice %1</source>
        <translation>Flite 无法加载语音 %1</translation>
    </message>
    <message>
        <source>%1: cannot speak or encode: %2</source>
        <translation>%1：无法朗读或编码：%2</translation>
    </message>
    <message>
        <source>no keyboard types %1, so the sentence cannot be typed in full</source>
        <translation>键盘打不出 %1，这个句子无法完整打出</translation>
    </message>
    <message>
        <source>the sentence is empty</source>
        <translation>句子是空的</translation>
    </message>
    <message>
        <source>the sentence is %1 characters long; a learner can practise at most %2</source>
        <translation>句子长 %1 个字符；一次最多只能练习 %2 个字符</translation>
    </message>
    <message>
        <source>the sentence holds the control character %1</source>
        <translation>句子含有控制字符 %1</translation>
    </message>
    <message>
        <source>no English text</source>
        <translation>没有英文</translation>
    </message>
    <message>
        <source>this heading starts lesson %1, not %2 (a blank line also starts a lesson)</source>
        <translation>这个标题应开始第 %1 课，而不是第 %2 课（空行也会开始新的一课）</translation>
    </message>
    <message>
        <source>record %1: %2</source>
        <translation>第 %1 条记录：%2</translation>
    </message>
    <message>
        <source>same time as the sentence on line %1</source>
        <translation>与第 %1 行的句子时间相同</translation>
    </message>
    <message>
        <source>no time stamp</source>
        <translation>没有时间标签</translation>
    </message>
    <message>
        <source>%1 must be 1 or 0, not &quot;%2&quot;</source>
        <translation>%1 必须是 1 或 0，而不是“%2”</translation>
    </message>
    <message>
        <source>the lesson must be a whole number from 1 up, not &quot;%1&quot;</source>
        <translation>课号必须是从 1 起的整数，而不是“%1”</translation>
    </message>
    <message>
        <source>the audio file name is empty</source>
        <translation>音频文件名是空的</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text</source>
        <translation>这一行不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>warning: the sentence is %1 characters long; more than %2 are hard to practise in one go</source>
        <translation>警告：句子长 %1 个字符；超过 %2 个字符就难以一次练完</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>没有这个文件</translation>
    </message>
    <message>
        <source>not a readable MP3 recording</source>
        <translation>不是可读取的 MP3 录音</translation>
    </message>
    <message>
        <source>not a readable recording (MP3, WAV, FLAC, Ogg, M4A, MP4, WebM, MKV or another audio or video file)</source>
        <translation>不是可读取的录音（MP3、WAV、FLAC、Ogg、M4A、MP4、WebM、MKV 或其他音频、视频文件）</translation>
    </message>
    <message>
        <source>no cue timing before the text</source>
        <translation>文字前面没有字幕时间</translation>
    </message>
    <message>
        <source>unreadable cue timing</source>
        <translation>无法读取的字幕时间</translation>
    </message>
    <message>
        <source>the cue ends before it starts</source>
        <translation>字幕的结束时间早于开始时间</translation>
    </message>
    <message>
        <source>read as %1, while most of the file is %2</source>
        <translation>按 %1 读取，而文件的大部分是 %2</translation>
    </message>
    <message>
        <source>larger than %1 MiB, too large for a text of lessons</source>
        <translation>大于 %1 MiB，作为课文文本太大了</translation>
    </message>
    <message>
        <source>a time past %1 hours, refused</source>
        <translation>时间超过 %1 小时，不予接受</translation>
    </message>
    <message>
        <source>series %1 expects %2 lessons, %3 sentences: %4</source>
        <translation>系列 %1 应有 %2 课、%3 句：%4</translation>
    </message>
    <message>
        <source>match</source>
        <translation>相符</translation>
    </message>
    <message>
        <source>score needs --sentence TEXT</source>
        <translation>score 需要 --sentence 文本</translation>
    </message>
    <message>
        <source>the sentence has no words to score</source>
        <translation>这个句子里没有可以评分的词</translation>
    </message>
    <message>
        <source>a folder, not a recording</source>
        <translation>是文件夹，不是录音</translation>
    </message>
    <message>
        <source>not a regular file (a device or a pipe), not a recording</source>
        <translation>不是普通文件（设备或管道），不是录音</translation>
    </message>
    <message>
        <source>the recording holds no sound</source>
        <translation>录音里没有声音</translation>
    </message>
    <message>
        <source>a sample rate of %1 Hz cannot be speech (%2 to %3 Hz)</source>
        <translation>采样率 %1 Hz 不可能是语音（应为 %2 至 %3 Hz）</translation>
    </message>
    <message>
        <source>%1 channels; a repetition has at most %2</source>
        <translation>有 %1 个声道；跟读录音最多 %2 个</translation>
    </message>
    <message>
        <source>it lasts %1; a repetition lasts at most %2 seconds</source>
        <translation>时长 %1；跟读录音最长 %2 秒</translation>
    </message>
    <message>
        <source>the sentence is too long to be said at once (at most %1 words and %2 characters)</source>
        <translation>句子太长，无法一次读完（最多 %1 个词、%2 个字符）</translation>
    </message>
    <message>
        <source>the recogniser knows none of the sentence&apos;s words: it hears English only</source>
        <translation>语音识别不认识句子里的任何词：它只能听英语</translation>
    </message>
    <message>
        <source>not a readable recording (no audio track that can be decoded)</source>
        <translation>不是可读取的录音（没有能解码的音轨）</translation>
    </message>
    <message>
        <source>no timing file beside it and no text subtitle track in it</source>
        <translation>旁边没有时间文件，里面也没有文字字幕轨</translation>
    </message>
    <message>
        <source>listened to each sentence: %1 of %2 confirmed, %3 doubtful, %4 not found</source>
        <translation>逐句听过：%2 句中确认 %1 句，存疑 %3 句，没听到 %4 句</translation>
    </message>
    <message>
        <source>not heard in its clip: the recording does not say this sentence at its time (%1 % of its words heard)</source>
        <translation>在它的片段里没听到：录音在这个时间没有说这一句（只听到 %1% 的词）</translation>
    </message>
    <message>
        <source>only partly heard in its clip (%1 % of its words)</source>
        <translation>在它的片段里只听到一部分（%1% 的词）</translation>
    </message>
    <message>
        <source>%1 of %2 sentences are not heard in their clips, at any shift of the times</source>
        <translation>%2 句中有 %1 句在各自的片段里没听到，时间怎样移动都对不上</translation>
    </message>
    <message>
        <source>every time moved by %1 s, where the recording says the sentences: %2 of %3 confirmed so, %4 at the file&apos;s times</source>
        <translation>所有时间都移动了 %1 秒，移到录音说这些句子的地方：这样 %3 句中确认 %2 句，按文件原来的时间确认 %4 句</translation>
    </message>
    <message>
        <source>the sentences cannot be listened to: %1</source>
        <translation>无法逐句听录音核对：%1</translation>
    </message>
    <message>
        <source>--text names the text of a single recording</source>
        <translation>--text 只能给出单个录音的文本</translation>
    </message>
    <message>
        <source>import takes --timing or --text, not both</source>
        <translation>import 只能用 --timing 或 --text 之一，不能同时用</translation>
    </message>
    <message>
        <source>finding the sentences in %1</source>
        <translation>正在 %1 里找出各句</translation>
    </message>
    <message>
        <source>not found in the recording: it ends before this sentence</source>
        <translation>录音里没找到：录音在这一句之前就结束了</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1 第 %2 行：%3</translation>
    </message>
    <message>
        <source>%1: the lesson file Lexorin used last still carries the active name; nothing written</source>
        <translation>%1：Lexorin 上次用的课文文件还带着使用中的名字；没有写入任何文件</translation>
    </message>
    <message>
        <source>%1:%2</source>
        <translation>%1 第 %2 行</translation>
    </message>
    <message>
        <source>%1: no keyboard types %2, so the sentence cannot be typed in full</source>
        <translation>%1：键盘打不出 %2，这一句无法完整打出</translation>
    </message>
    <message>
        <source>the recording goes on with %1 s of sound after the last timed sentence (line %2)</source>
        <translation>最后一句（第 %2 行）之后录音还有 %1 秒的声音</translation>
    </message>
    <message>
        <source>WARNING: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>no sentence is left to write; nothing written</source>
        <translation>没有留下要写入的句子；没有写入任何文件</translation>
    </message>
    <message>
        <source>the times do not fit the recording, so sentences would hold the wrong speech; nothing written</source>
        <translation>时间与录音对不上，句子会配上别处的声音；没有写入任何文件</translation>
    </message>
    <message>
        <source>not allowed to read it</source>
        <translation>没有读取它的权限</translation>
    </message>
    <message>
        <source>%1: %2 lessons, %3 sentences</source>
        <translation>%1：%2 课，%3 句</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>expected %1 tab-separated fields (lesson, sentence, audio, normal, male), found %2</source>
        <translation>应有 %1 个用制表符分开的字段（课号、句子、音频、normal、male），实际有 %2 个</translation>
    </message>
    <message>
        <source>code</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>expects</source>
        <translation>应有</translation>
    </message>
    <message>
        <source>in the folder</source>
        <translation>文件夹里有</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
</context>
</TS>
