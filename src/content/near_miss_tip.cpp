/*
 * Turns a near-miss rule of the form meant→said into a Chinese tip, and collects the tips for
 * every word of a spoken score that has one.
 */
#include "content/near_miss_tip.h"

#include <QHash>

namespace {

// A sound as a learner knows it from spelling: both th sounds are "th".
QString spelled(const QString& sound) {
    return sound == u"θ" || sound == u"ð" ? QStringLiteral("th") : sound;
}

// How to say the sound that was meant.
QString howToSay(const QString& meant) {
    static const QHash<QString, QString> advice = {
        {"θ", "舌尖放在上下齿之间"},     {"ð", "舌尖放在上下齿之间，声带振动"},
        {"v", "上齿轻触下唇，声带振动"}, {"r", "舌尖卷起，不碰上颚"},
        {"l", "舌尖抵住上齿龈"},         {"ɪ", "短而放松，嘴角不要拉开"},
        {"iː", "拉长，嘴角向两边"},
    };
    return advice.value(meant);
}

} // namespace

QString nearMissTip(const QString& rule) {
    // The rule splits at its first '→': meant is what comes before it, and said is everything
    // after it, so "θ→s" gives θ and s.
    const QString meant = rule.section(u'→', 0, 0);
    const QString said = rule.section(u'→', 1);
    if (meant.isEmpty() || said.isEmpty())
        return {};
    // "∅" as the said sound means the final consonant was dropped. A said sound of meant plus ə
    // means a vowel was added after it.
    if (said == u"∅")
        return QStringLiteral("词尾的 %1 没有读出 — 把词尾辅音读完整").arg(meant);
    if (said == meant + u'ə')
        return QStringLiteral("词尾 %1 后多加了元音 — 辅音收住，不要拖音").arg(meant);
    // Any other change needs advice for the meant sound, or the rule gets no tip.
    const QString advice = howToSay(meant);
    if (advice.isEmpty())
        return {};
    return QStringLiteral("%1 读成了 %2 — %3").arg(spelled(meant), spelled(said), advice);
}

QStringList nearMissNotes(const SpokenScore& score) {
    QStringList notes;
    for (const WordHeard& word : score.words) {
        if (word.nearMiss.isEmpty())
            continue;
        const QString tip = nearMissTip(word.nearMiss);
        // A word whose rule has no tip is still listed, with a general remark.
        notes.append(tip.isEmpty() ? word.word + QStringLiteral("：发音不太准") : word.word + u'：' + tip);
    }
    return notes;
}
