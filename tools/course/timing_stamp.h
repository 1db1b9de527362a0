#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The time a stamp of a lyrics or subtitle file gives, from the digits its pattern matched (hours may be
// empty; the fraction is tenths, hundredths or thousandths). Nothing when it lies past latestStampMs: no
// lesson runs that long, so such a stamp is a mistake, and taken as it is it would overflow.
std::optional<qint64> stampMs(QStringView hours, QStringView minutes, QStringView seconds,
                              QStringView fraction);

// Why a stamp was refused, as the summary tells it.
QString refusedStampReason();
