#pragma once

#include <QJsonObject>
#include <functional>

struct sqlite3;

// Every review item as a JSON object, one at a time to `write` (false from it stops): sentence, series,
// lesson, position, skill, its state (in review or taken out, stability, difficulty, reviews, lapses), its
// due date at the default retention, and its outcomes, oldest first. False when the tables could not be read.
bool writeReviewItems(sqlite3* db, const std::function<bool(const QJsonObject& item)>& write);
