#pragma once

#include <array>

// How well a sentence was recalled, on the four-step scale of the memory model.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// What the memory model knows of one item: how many days until recall falls to 90 % (stability) and how hard
// the item is, from 1 to 10 (difficulty).
struct MemoryState {
    double stability = 0;
    double difficulty = 0;

    bool operator==(const MemoryState&) const = default;
};

// The FSRS-6 memory model (Jarrett Ye et al., open-spaced-repetition, "The Algorithm" on the fsrs4anki wiki
// and the fsrs-rs crate), written from its published formulas with its default weights; no optimiser.
// Elapsed time is counted in whole days, as the learner's calendar counts them.
class MemoryModel {
public:
    using Weights = std::array<double, 21>;
    static constexpr Weights defaultWeights{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                            0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                            1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    static constexpr double defaultRetention = 0.9;
    static constexpr int longestInterval = 36500;

    explicit MemoryModel(double desiredRetention = defaultRetention, const Weights& weights = defaultWeights);

    // The state after an item's first grade.
    MemoryState first(Grade grade) const;
    // The state after a grade given `elapsedDays` after the previous one (0: the same day).
    MemoryState next(const MemoryState& state, int elapsedDays, Grade grade) const;
    // The probability of recall `elapsedDays` after the last review.
    double retrievability(double elapsedDays, double stability) const;
    // Whole days until recall falls to the desired retention: at least 1, at most longestInterval.
    int intervalDays(double stability) const;
    // Days of interval per day of stability at the desired retention (1 at 90 %), before rounding.
    double intervalPerStability() const;

private:
    double initialDifficulty(Grade grade) const;
    double nextDifficulty(double difficulty, Grade grade) const;
    double stabilityAfterRecall(const MemoryState& state, double recall, Grade grade) const;
    double stabilityAfterLapse(const MemoryState& state, double recall) const;
    double stabilitySameDay(double stability, Grade grade) const;

    Weights w;
    double retention;
    // The curve's factor, chosen so that recall is 90 % when the elapsed time equals the stability.
    double factor;
};
