/*
 * Tests the near-misses made for a word. For each dictionary pronunciation, nearMisses yields
 * variants that follow typical learner changes, each tagged with a rule such as "θ→s".
 * nearMissFits decides whether a word-end change can be judged, given the next word's phones, and
 * nearMissTip turns a rule into a Chinese tip. nearMissNotes lists the tipped words of a scored
 * sentence. The described helper flattens misses to text, so that whole lists, order included, are
 * compared at once.
 */
#include "content/near_miss_tip.h"
#include "speech/near_misses.h"

#include <QTest>

namespace {

// "S IH NG K θ→s" for each near-miss, to compare as text.
QStringList described(const std::vector<NearMiss>& misses) {
    QStringList lines;
    // Phones and rule are joined by one blank, as the expected strings are written.
    for (const NearMiss& miss : misses)
        lines.append(miss.phones + u' ' + miss.rule);
    return lines;
}

} // namespace

class TestNearMisses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Expected misses are listed in the order nearMisses makes them. For "think" that is the three
    // th changes, then the vowel change, then the word-end changes: dropping the final stop or
    // adding a vowel after it.
    void wordGetsTheLearnersLikelyChanges_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("pronunciations");
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("th, short i, final stop") << "think" << QStringList{"TH IH NG K"}
            << QStringList{"S IH NG K θ→s", "F IH NG K θ→f", "T IH NG K θ→t", "TH IY NG K ɪ→iː", "TH IH NG k→∅", "TH IH NG K AH k→kə"};
        QTest::newRow("voiced th") << "weather" << QStringList{"W EH DH ER"}
            << QStringList{"W EH D ER ð→d", "W EH Z ER ð→z"};
        QTest::newRow("r before a vowel, long i") << "three" << QStringList{"TH R IY"}
            << QStringList{"S R IY θ→s", "F R IY θ→f", "T R IY θ→t", "TH L IY r→l", "TH R IH iː→ɪ"};
        QTest::newRow("v, l before a vowel") << "very" << QStringList{"V EH R IY"}
            << QStringList{"W EH R IY v→w", "V EH L IY r→l", "V EH R IH iː→ɪ"};
        // Only the final d gets changes here; the expected list holds nothing for HH or ER.
        QTest::newRow("no long i before r, no r→l before a consonant") << "heard" << QStringList{"HH ER D"}
            << QStringList{"HH ER d→∅", "HH ER D AH d→də"};
        // A final N gets an added vowel but no dropped-consonant change.
        QTest::newRow("a final n is kept") << "garden" << QStringList{"G AA R D AH N"}
            << QStringList{"G AA R D AH N AH n→nə"};
        QTest::newRow("no short i before r, a final r may be silent") << "here" << QStringList{"HH IH R"}
            << QStringList{};
        // The short-i change of IY would give "IH DH ER", which is already one of the given
        // pronunciations, so it is not offered. Only the th changes of the first pronunciation
        // come out.
        QTest::newRow("a change that is another pronunciation") << "either" << QStringList{"IY DH ER", "AY DH ER", "IH DH ER"}
            << QStringList{"IY D ER ð→d", "IY Z ER ð→z"};
        // Short words may get no near-misses at all.
        QTest::newRow("little word") << "the" << QStringList{"DH AH"} << QStringList{};
        QTest::newRow("one sound") << "eye" << QStringList{"AY"} << QStringList{};
        // clang-format on
    }
    void wordGetsTheLearnersLikelyChanges() {
        QFETCH(QString, key);
        QFETCH(QStringList, pronunciations);
        QFETCH(QStringList, expected);
        QCOMPARE(described(nearMisses(key, pronunciations)), expected);
    }

    void changeAtTheWordsEndIsJudgedOnlyWhereItCanBeHeard_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("nextPhones");
        QTest::addColumn<bool>("fits");
        // clang-format off
        QTest::newRow("dropped stop before a vowel") << "k→∅" << "AH N" << true;
        QTest::newRow("dropped stop before a consonant") << "k→∅" << "S OW" << false;
        QTest::newRow("dropped stop at the end") << "k→∅" << "" << true;
        QTest::newRow("added vowel before a consonant") << "k→kə" << "S OW" << true;
        QTest::newRow("added vowel before a vowel") << "k→kə" << "AH N" << false;
        QTest::newRow("added vowel before the same consonant") << "k→kə" << "K AE T" << false;
        QTest::newRow("added vowel at the end") << "k→kə" << "" << true;
        QTest::newRow("th anywhere") << "θ→s" << "AH N" << true;
        // clang-format on
    }
    void changeAtTheWordsEndIsJudgedOnlyWhereItCanBeHeard() {
        QFETCH(QString, rule);
        QFETCH(QString, nextPhones);
        QFETCH(bool, fits);
        // The miss is taken from those made for "think", so each rule in the table must be one
        // that this word gets.
        const std::vector<NearMiss> misses = nearMisses("think", {"TH IH NG K"});
        const auto miss =
            std::find_if(misses.begin(), misses.end(), [&](const NearMiss& m) { return m.rule == rule; });
        // The test stops here if the rule was not made, before the iterator is dereferenced.
        QVERIFY(miss != misses.end());
        QCOMPARE(nearMissFits(*miss, nextPhones), fits);
    }

    void learnerIsToldTheChangeInChinese_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("tip");
        // clang-format off
        QTest::newRow("th as s") << "θ→s" << "th 读成了 s — 舌尖放在上下齿之间";
        QTest::newRow("voiced th as d") << "ð→d" << "th 读成了 d — 舌尖放在上下齿之间，声带振动";
        QTest::newRow("v as w") << "v→w" << "v 读成了 w — 上齿轻触下唇，声带振动";
        QTest::newRow("r as l") << "r→l" << "r 读成了 l — 舌尖卷起，不碰上颚";
        QTest::newRow("short i as long") << "ɪ→iː" << "ɪ 读成了 iː — 短而放松，嘴角不要拉开";
        QTest::newRow("final dropped") << "d→∅" << "词尾的 d 没有读出 — 把词尾辅音读完整";
        QTest::newRow("vowel added") << "k→kə" << "词尾 k 后多加了元音 — 辅音收住，不要拖音";
        // A rule with no tip, or a string that is not a rule at all, gives an empty tip.
        QTest::newRow("unknown") << "ʊ→uː" << "";
        QTest::newRow("not a rule") << "think" << "";
        // clang-format on
    }
    void learnerIsToldTheChangeInChinese() {
        QFETCH(QString, rule);
        QFETCH(QString, tip);
        QCOMPARE(nearMissTip(rule), tip);
    }

    // Every rule a word can get has a tip to show.
    void everyRuleMadeHasATip() {
        // Six words that between them make many kinds of rules. Any rule with an empty tip fails,
        // and the rule is printed.
        for (const auto& [key, phones] : std::vector<std::pair<QString, QString>>{{"think", "TH IH NG K"},
                                                                                  {"brother", "B R AH DH ER"},
                                                                                  {"very", "V EH R IY"},
                                                                                  {"live", "L IH V"},
                                                                                  {"sheep", "SH IY P"},
                                                                                  {"walked", "W AO K T"}}) {
            for (const NearMiss& miss : nearMisses(key, {phones}))
                QVERIFY2(!nearMissTip(miss.rule).isEmpty(), qPrintable(miss.rule));
        }
    }

    // The words line names each near-miss with its tip, in the sentence's order; plain and missed words
    // are not named.
    void eachNearMissWordIsNamedWithItsTip() {
        // Each word carries its written form, whether it was heard, and its near-miss rule, which
        // is empty when there is none.
        SpokenScore score{"I think they live here.", 100, {}};
        score.words = {{"I", true, {}},
                       {"think", true, "θ→s"},
                       {"they", false, {}},
                       {"live", true, "v→∅"},
                       {"here", true, {}}};
        // Each note is the word, a full-width colon and the tip. "they" was not heard, and "I" and
        // "here" have no rule, so only two notes come out, in sentence order.
        QCOMPARE(nearMissNotes(score), (QStringList{"think：th 读成了 s — 舌尖放在上下齿之间",
                                                    "live：词尾的 v 没有读出 — 把词尾辅音读完整"}));
        // With both rules cleared, no word has a near-miss and the list is empty.
        score.words[1].nearMiss.clear();
        score.words[3].nearMiss.clear();
        QVERIFY(nearMissNotes(score).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNearMisses)
#include "test_near_misses.moc"
