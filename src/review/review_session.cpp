/*
 * Runs a 复习 session as a small state machine over sets of due items. loadSet fills a set from the
 * history file, and startItem presents one item as typed dictation or as spoken follow-reading.
 * judge then grades the item, stores the outcome and waits for goOn. The stage decides which input
 * counts: keys only while Typing, goOn only when Waiting or Judged, and retire only during an
 * item. Items that are judged, retired or found gone are kept by key in settled, so later sets
 * skip them.
 */
#include "review_session.h"

#include "content/media_player.h"
#include "history/history_statistics.h"
#include "platform/clock.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "practice/follow_timing.h"
#include "review_grades.h"
#include "review_store.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <algorithm>

namespace {

// Any grade other than Again and Hard falls through to 记住了.
QString gradeName(int grade) {
    switch (Grade(grade)) {
    case Grade::Again:
        return QStringLiteral("没记住");
    case Grade::Hard:
        return QStringLiteral("记得吃力");
    case Grade::Good:
    case Grade::Easy:
        break;
    }
    return QStringLiteral("记住了");
}

QString skillName(const QString& skill) {
    // Anything other than the speaking skill shows as listening.
    return skill == speakingSkill ? QStringLiteral("说") : QStringLiteral("听");
}

} // namespace

// The model and set size are read from settings once, for the whole session.
ReviewSession::ReviewSession(Services& services, ReviewView& view, QObject* parent)
    : QObject(parent), services(services), view(view), model(reviewModel(services.settings)),
      setSize(reviewSetSize(services.settings)), sentences(services.lessonFolder, services.settings),
      audio(services.lessonFolder), player(services.players.createPlayer()) {
    listener = new RepetitionListener(services.players, services.timers, view, this);
    connect(listener, &RepetitionListener::repetitionScored, this,
            [this](const SpokenRepetition& repetition) { spoken << repetition; });
    connect(listener, &RepetitionListener::scoringDone, this, [this] {
        // scoringDone settles the item only once listening time is over; before that, endListening
        // does it.
        if (stage == Stage::Scoring)
            settleSpeaking();
    });
    replayTimer = services.timers.createTimer(this);
    replayTimer->setObjectName(QStringLiteral("replayTimer"));
    connect(replayTimer, &ScreenTimer::timeout, this, &ReviewSession::replay);
    listenTimer = services.timers.createTimer(this);
    listenTimer->setObjectName(QStringLiteral("listenTimer"));
    connect(listenTimer, &ScreenTimer::timeout, this, &ReviewSession::endListening);
}

ReviewSession::~ReviewSession() {
    leave();
}

void ReviewSession::open() {
    // This only counts the due items; no set is loaded until the first goOn.
    const int due = readDueCount(services.historyFile, services.clock.today(), model);
    view.showNextCaption(QStringLiteral("开始"));
    view.enableRetire(false);
    view.showMessage(due == 0 ? QStringLiteral("今天没有要复习的句子。")
                              : QStringLiteral("今日复习 %1 句，每组 %2 句。").arg(due).arg(setSize));
}

ReviewPlace ReviewSession::keyboardHome() const {
    return stage == Stage::Typing ? ReviewPlace::AnswerBox : ReviewPlace::NextButton;
}

void ReviewSession::goOn() {
    // Presses are ignored while an item is being typed, listened to or scored.
    if (stage != Stage::Waiting && stage != Stage::Judged)
        return;
    view.showVerdict(QString());
    // Within a set it moves to the next item; past the set's end it loads a fresh set.
    if (current + 1 < set.size()) {
        ++current;
        startItem();
        return;
    }
    if (!loadSet()) {
        // Waiting lets a later press try to load again.
        stage = Stage::Waiting;
        view.enableRetire(false);
        view.moveKeyboardTo(ReviewPlace::NextButton);
        return;
    }
    current = 0;
    startItem();
}

// The next items due, most at risk first, passing over those settled here and those whose sentence is gone;
// the gone ones are told the first time they are met.
bool ReviewSession::loadSet() {
    set.clear();
    setSentences.clear();
    int gone = 0;
    // More rows than a set are asked for because settled items can still be returned as due: a set
    // size of 5 with 3 settled asks for 8.
    const int asked = setSize + int(settled.size());
    const QList<DueItem> due = readDueItems(services.historyFile, services.clock.today(), model, asked);
    for (const DueItem& item : due) {
        if (set.size() == setSize)
            break;
        const QString key = itemKey(item);
        if (settled.contains(key))
            continue;
        if (std::optional<ReviewSentence> found = sentences.find(item)) {
            set << item;
            setSentences << *found;
        } else {
            // A gone item is settled so that it is counted only once.
            settled.insert(key);
            ++gone;
        }
    }
    // Every item asked for was settled or gone: more may wait behind them.
    if (set.isEmpty() && gone > 0 && due.size() == asked)
        return loadSet();
    const QString goneText = gone > 0 ? QStringLiteral("%1 句的课文已不在。").arg(gone) : QString();
    if (set.isEmpty()) {
        // Anything settled means review was started, so the message says finished rather than none
        // due.
        const bool started = !settled.isEmpty();
        view.showNextCaption(QStringLiteral("开始"));
        view.showMessage(goneText + (started ? QStringLiteral("今天的复习都做完了。")
                                             : QStringLiteral("今天没有要复习的句子。")));
        return false;
    }
    view.showMessage(goneText);
    return true;
}

void ReviewSession::startItem() {
    const DueItem& item = set.at(current);
    const ReviewSentence& sentence = setSentences.at(current);
    // Before any choice the first series has no code of its own.
    const QString series = item.series.isEmpty() ? QString() : QStringLiteral("课文 %1 ").arg(item.series);
    view.showItem(skillName(item.skill),
                  series + QStringLiteral("第 %1 课 第 %2 句").arg(item.lesson).arg(sentence.position),
                  QStringLiteral("第 %1 / %2 句").arg(current + 1).arg(set.size()));
    view.showNextCaption(QStringLiteral("下一句"));
    view.enableRetire(true);
    if (item.skill == speakingSkill)
        startSpeaking();
    else
        startTyping();
}

void ReviewSession::startTyping() {
    stage = Stage::Typing;
    // Each typed item starts a fresh dictation run on the practised form of its sentence.
    run = DictationRun();
    run.startSentence(setSentences.at(current).said);
    misses.clear();
    replays = 0;
    view.showTyped(run.boxText());
    view.moveKeyboardTo(ReviewPlace::AnswerBox);
    play();
    // As dictation replays: after the recording and the learner's pause.
    const QString pause = services.settings.getSetting(Sections::dictationPause, singleKey);
    // An empty setting means 6 seconds; any other value is clamped to 0–30, so "45" gives 30.
    const int pauseSeconds = pause.isEmpty() ? 6 : int(std::clamp(numberFromText(pause), 0.0, 30.0));
    // A 3000 ms recording with a 6 s pause sets the replay timer to 9000 ms.
    replayTimer->setInterval(int(player->length()) + pauseSeconds * 1000);
    replayTimer->setEnabled(true);
}

void ReviewSession::startSpeaking() {
    stage = Stage::Listening;
    const ReviewSentence& sentence = setSentences.at(current);
    spoken.clear();
    listener->forget();
    listener->prepare({sentence.said});
    listener->startDrill();
    view.showSentence(sentence.shown);
    view.moveKeyboardTo(ReviewPlace::NextButton);
    play();
    qint64 modelLength = player->length();
    // When the player reports no length, the length is estimated from the text.
    if (modelLength <= 0)
        modelLength = estimatedSpeechLength(sentence.said);
    // One play and room for one repetition, as follow-reading times them.
    const FollowTiming timing = followTiming(modelLength, sentence.normalSpeed, 1, 1);
    listener->modelStarted({0, sentence.said, sentence.shown, sentence.sound}, modelLength,
                           timing.repeatInterval - modelLength, 1);
    listenTimer->setInterval(timing.advanceInterval);
    listenTimer->setEnabled(true);
}

void ReviewSession::play() {
    stopSound();
    // The item's sound is written to the temporary file on every play, and replays reuse that
    // file.
    audio.writeSentenceAudio(setSentences.at(current).sound);
    startSentencePlayback(*player, audio.tempAudioPath());
}

void ReviewSession::replay() {
    // Replays are counted both in the run and in replays, which judge hands to gradedOutcomes.
    run.replayed();
    ++replays;
    replaySentence(*player, audio.tempAudioPath());
}

void ReviewSession::typeKey(QChar key) {
    if (stage != Stage::Typing)
        return;
    const QString sentence = run.sentenceText();
    const qsizetype position = run.sentencePosition();
    // Position is taken before the key, so a wrong key charges the whole word it falls in, and
    // each word only once.
    if (!run.typeKey(key)) {
        const WordSpan span = wordSpanAt(sentence, position);
        const WordMiss miss{sentence.mid(span.start, span.length), sentence};
        if (span.length > 0 && !misses.contains(miss))
            misses << miss;
    }
    view.showTyped(run.boxText());
    if (!run.sentenceComplete())
        return;
    // Replay and sound stop before grading, so that no replay starts after the verdict.
    replayTimer->setEnabled(false);
    stopSound();
    PracticeRecord record;
    record.screen = PracticeKind::Dictation;
    record.wordMisses = misses;
    judge(record);
}

void ReviewSession::endListening() {
    listenTimer->setEnabled(false);
    // The stage becomes Scoring before stopDrill because stopDrill may emit scoringDone at once.
    // If it does, the item is settled and the check below finds Judged.
    stage = Stage::Scoring;
    listener->stopDrill();
    // The last pause may have been settled by a verdict given while it ran.
    if (stage == Stage::Scoring && !listener->isScoring())
        settleSpeaking();
}

void ReviewSession::settleSpeaking() {
    PracticeRecord record;
    record.screen = PracticeKind::FollowReading;
    record.spoken = spoken;
    judge(record);
}

// Graded as a practice run grades the sentence, and stored at once: a kill loses this attempt at most.
void ReviewSession::judge(const PracticeRecord& record) {
    const DueItem& item = set.at(current);
    const ReviewSentence& sentence = setSentences.at(current);
    // The item is settled before grading, so an ungraded or unsaved item is not offered again in
    // this session.
    settled.insert(itemKey(item));
    const QList<SentenceOutcome> outcomes = gradedOutcomes(
        record, {PractisedSentence{sentence.position, sentence.said, services.clock.now().toUTC(), replays}});
    // Follow-reading with nothing heard gives no outcome, and nothing is stored.
    if (outcomes.isEmpty()) {
        showJudged(QStringLiteral("没有听到你的声音，这一句这次不评分。"));
        return;
    }
    const SentenceOutcome& outcome = outcomes.first();
    HistoryTrouble trouble = HistoryTrouble::None;
    const std::optional<ReviewItem> after =
        storeReviewOutcome(services.historyFile, item.series, item.lesson, outcome, &trouble);
    if (!after) {
        Q_EMIT historyNotWritten(troubleText(trouble));
        showJudged(gradeName(outcome.grade) + QStringLiteral("（没能保存）"));
        return;
    }
    // The shown count of days is never below 1, so an item due today or earlier still reads 1.
    const qint64 days = dueDay(*after, model) - services.clock.today().toJulianDay();
    showJudged(gradeName(outcome.grade) + QStringLiteral("　%1 天后再复习").arg(std::max<qint64>(days, 1)));
}

void ReviewSession::showJudged(const QString& verdict) {
    stage = Stage::Judged;
    view.showVerdict(verdict);
    view.enableRetire(false);
    view.showNextCaption(current + 1 < set.size() ? QStringLiteral("下一句") : QStringLiteral("下一组"));
    view.moveKeyboardTo(ReviewPlace::NextButton);
}

void ReviewSession::retire() {
    // Retire works only during an item: never before the first item or after a verdict.
    if (current < 0 || current >= set.size() || stage == Stage::Judged || stage == Stage::Waiting)
        return;
    replayTimer->setEnabled(false);
    listenTimer->setEnabled(false);
    listener->stopDrill();
    stopSound();
    const DueItem& item = set.at(current);
    settled.insert(itemKey(item));
    // The outcome is takenOut, in the item's own skill and at its current position.
    const SentenceOutcome outcome{setSentences.at(current).position,
                                  setSentences.at(current).said,
                                  item.skill,
                                  services.clock.now().toUTC(),
                                  takenOut,
                                  QStringLiteral("taken out")};
    HistoryTrouble trouble = HistoryTrouble::None;
    if (!storeReviewOutcome(services.historyFile, item.series, item.lesson, outcome, &trouble))
        Q_EMIT historyNotWritten(troubleText(trouble));
    // The verdict shows even when storing failed; the failure is reported through
    // historyNotWritten.
    showJudged(QStringLiteral("这一句不再复习了"));
}

void ReviewSession::stopSound() {
    stopAndClose(*player);
}

void ReviewSession::leave() {
    // left keeps teardown to one run, whether it comes from the screen or from the destructor.
    if (left)
        return;
    left = true;
    replayTimer->setEnabled(false);
    listenTimer->setEnabled(false);
    listener->stopDrill();
    stopSound();
    audio.removeFile();
    sentences.close();
}

QString ReviewSession::itemKey(const DueItem& item) const {
    // Series A, lesson 3, listening becomes "A|3|hash|listen". Position is left out, so a moved
    // sentence keeps the same key.
    return item.series + u'|' + QString::number(item.lesson) + u'|' + item.textHash + u'|' + item.skill;
}
