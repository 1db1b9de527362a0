#include "speech/guessed_pronunciation.h"

#include <QHash>
#include <QRegularExpression>
#include <flite/flite.h>
#include <memory>
#include <mutex>

// Flite's US English lexicon and its number words; its headers do not declare them.
extern "C" {
cst_lexicon* cmu_lex_init(void);
cst_val* en_exp_number(const char* numberString);
cst_val* en_exp_ordinal(const char* numberString);
}

namespace {

struct ValueDeleter {
    void operator()(cst_val* value) const { delete_val(value); }
};
using Values = std::unique_ptr<cst_val, ValueDeleter>;

const cst_lexicon* lexicon() {
    static std::once_flag initialised;
    static const cst_lexicon* englishLexicon = nullptr;
    std::call_once(initialised, [] {
        flite_init();
        englishLexicon = cmu_lex_init();
    });
    return englishLexicon;
}

// Flite's phones the recogniser does not have, as the nearest it has.
const QHash<QString, QString>& phoneReplacements() {
    static const QHash<QString, QString> replacements = {
        {"AX", "AH"}, {"AXR", "ER"},  {"DX", "D"},    {"HV", "HH"},
        {"NX", "N"},  {"EL", "AH L"}, {"EM", "AH M"}, {"EN", "AH N"},
    };
    return replacements;
}

// "hh ax0 l ow1" as the recogniser writes it: "HH AH L OW"; the pause Flite marks is left out.
QString recogniserPhones(const cst_val* phones) {
    QStringList converted;
    for (const cst_val* item = phones; item; item = val_cdr(item)) {
        QString phone = QString::fromLatin1(val_string(val_car(item))).toUpper();
        phone.remove(QRegularExpression("[0-9]"));
        if (phone.isEmpty() || phone == u"PAU")
            continue;
        converted.append(phoneReplacements().value(phone, phone));
    }
    return converted.join(u' ');
}

QString wordPronunciation(const QString& word) {
    const Values phones(lex_lookup(lexicon(), word.toLatin1().constData(), nullptr, nullptr));
    return recogniserPhones(phones.get());
}

// The words Flite reads for a number, each pronounced, as one pronunciation.
QString numberPronunciation(cst_val* (*reading)(const char*), const QString& digits) {
    lexicon();
    const Values words(reading(digits.toLatin1().constData()));
    QStringList phones;
    for (const cst_val* item = words.get(); item; item = val_cdr(item))
        phones.append(wordPronunciation(QString::fromLatin1(val_string(val_car(item)))));
    phones.removeAll(QString());
    return phones.join(u' ');
}

QStringList numberPronunciations(QString digits) {
    digits.remove(u',');
    if (digits.contains(u'.'))
        digits = digits.section(u'.', 0, 0);
    QStringList pronunciations = {numberPronunciation(en_exp_number, digits)};
    // A year is read in pairs: "1990" as nineteen ninety.
    if (digits.size() == 4 && digits[0] != u'0' && digits.mid(1, 2) != u"00")
        pronunciations.append(numberPronunciation(en_exp_number, digits.left(2)) + u' ' +
                              numberPronunciation(en_exp_number, digits.mid(2)));
    return pronunciations;
}

} // namespace

QStringList guessedPronunciations(const QString& key) {
    static const QRegularExpression number("^[0-9][0-9,.]*$");
    static const QRegularExpression ordinal("^([0-9]+)(st|nd|rd|th)$");
    if (number.match(key).hasMatch())
        return numberPronunciations(key);
    if (const QRegularExpressionMatch match = ordinal.match(key); match.hasMatch())
        return {numberPronunciation(en_exp_ordinal, match.captured(1))};
    // Runs of letters through the lexicon and its rules, runs of digits as numbers: "well-known", "mp3".
    static const QRegularExpression run("[0-9]+|[a-z']+");
    QStringList phones;
    for (const QRegularExpressionMatch& match : run.globalMatch(key)) {
        const QString part = match.captured();
        phones.append(part[0].isDigit() ? numberPronunciation(en_exp_number, part) : wordPronunciation(part));
    }
    phones.removeAll(QString());
    if (phones.isEmpty())
        return {};
    return {phones.join(u' ')};
}
