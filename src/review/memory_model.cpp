/*
 * Turns grades into memory states and intervals. first builds a state from the grade's own weight
 * and an initial difficulty; next picks the same-day, lapse or recall rule for stability by
 * elapsed days and grade, and updates difficulty from the old difficulty alone. retrievability and
 * intervalPerStability share the power curve set by factor and w[20], so an interval is the
 * elapsed time at which recall falls to the retention. Stability and difficulty are clamped before
 * they leave.
 */
#include "memory_model.h"

#include <algorithm>
#include <cmath>

namespace {

// The upper bound equals longestInterval.
constexpr double smallestStability = 0.001;
constexpr double largestStability = 36500;

double boundedStability(double stability) {
    return std::clamp(stability, smallestStability, largestStability);
}
double boundedDifficulty(double difficulty) {
    return std::clamp(difficulty, 1.0, 10.0);
}
double number(Grade grade) {
    return double(int(grade));
}

} // namespace

// Retention is clamped to 0.7–0.99, so 0.5 becomes 0.7.
MemoryModel::MemoryModel(double desiredRetention, const Weights& weights)
    : w(weights), retention(std::clamp(desiredRetention, 0.7, 0.99)),
      factor(std::pow(0.9, -1.0 / weights[20]) - 1.0) {}

MemoryState MemoryModel::first(Grade grade) const {
    // Grade values 1–4 index weights 0–3: Good starts at w[2], 2.3065 days with the default
    // weights.
    return {boundedStability(w[std::size_t(int(grade)) - 1]), boundedDifficulty(initialDifficulty(grade))};
}

MemoryState MemoryModel::next(const MemoryState& state, int elapsedDays, Grade grade) const {
    double stability = 0;
    // A negative gap counts as the same day; recall is computed only for a positive gap.
    if (elapsedDays <= 0)
        stability = stabilitySameDay(state.stability, grade);
    else if (const double recall = retrievability(elapsedDays, state.stability); grade == Grade::Again)
        stability = stabilityAfterLapse(state, recall);
    else
        stability = stabilityAfterRecall(state, recall, grade);
    return {boundedStability(stability), nextDifficulty(state.difficulty, grade)};
}

double MemoryModel::retrievability(double elapsedDays, double stability) const {
    // A negative gap counts as zero, giving recall 1; stability is positive, since the bounds keep
    // it at least 0.001.
    return std::pow(1.0 + factor * std::max(elapsedDays, 0.0) / stability, -w[20]);
}

int MemoryModel::intervalDays(double stability) const {
    // At 90 % retention the factor is 1: stability 2.3065 rounds to 2 days, and stability 0.3
    // rounds to 0 and is raised to 1.
    return int(std::clamp(std::round(stability * intervalPerStability()), 1.0, double(longestInterval)));
}

double MemoryModel::intervalPerStability() const {
    // Solves retrievability = retention for the elapsed time, per unit of stability.
    return (std::pow(retention, -1.0 / w[20]) - 1.0) / factor;
}

// Not bounded: the mean-reversion target is the unbounded value for Easy.
double MemoryModel::initialDifficulty(Grade grade) const {
    // With default weights Good gives 7.4133 − e^1.6668 ≈ 2.12, and Easy gives about −4.77.
    return w[4] - std::exp(w[5] * (number(grade) - 1.0)) + 1.0;
}

// A grade moves difficulty less the nearer it is to 10, then pulls it a little towards Easy's first value.
double MemoryModel::nextDifficulty(double difficulty, Grade grade) const {
    const double change = -w[6] * (number(grade) - 3.0);
    // Good leaves difficulty unchanged; Again from 5 adds 6.0388 × 5 / 9 ≈ 3.36, giving about 8.36
    // before the pull.
    const double damped = difficulty + change * (10.0 - difficulty) / 9.0;
    return boundedDifficulty(w[7] * initialDifficulty(Grade::Easy) + (1.0 - w[7]) * damped);
}

double MemoryModel::stabilityAfterRecall(const MemoryState& state, double recall, Grade grade) const {
    // The growth term is zero at recall 1 and grows as recall falls; Hard scales it by w[15], Easy
    // by w[16].
    const double hardPenalty = grade == Grade::Hard ? w[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? w[16] : 1.0;
    return state.stability *
           (1.0 + std::exp(w[8]) * (11.0 - state.difficulty) * std::pow(state.stability, -w[9]) *
                      (std::exp(w[10] * (1.0 - recall)) - 1.0) * hardPenalty * easyBonus);
}

// A lapse always lowers stability, by at least the factor e^(w17·w18).
double MemoryModel::stabilityAfterLapse(const MemoryState& state, double recall) const {
    const double lapsed = w[11] * std::pow(state.difficulty, -w[12]) *
                          (std::pow(state.stability + 1.0, w[13]) - 1.0) * std::exp(w[14] * (1.0 - recall));
    // The minimum caps the formula's result, which can exceed the old stability.
    return std::min(lapsed, state.stability / std::exp(w[17] * w[18]));
}

// A success on the same day never lowers stability.
double MemoryModel::stabilitySameDay(double stability, Grade grade) const {
    const double increase = std::exp(w[17] * (number(grade) - 3.0 + w[18])) * std::pow(stability, -w[19]);
    // Again and Hard may lower stability; Good and Easy are floored at no change.
    return stability * (grade >= Grade::Good ? std::max(increase, 1.0) : increase);
}
