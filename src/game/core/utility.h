#pragma once

#include <compare>
#include <typeinfo>

#include "game/prelude.h"

class SingleScriptableObject;

namespace engine {
class Text;
}

/// A moment in UTC. Months and days count from 1.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;
};

/// Game-wide functions of time, text, chance and lists. Main thread only.
namespace Utility {

// Time and text

/// The clock of every stored time: whole seconds since 1601-01-01 UTC, modulo 10^9. It ignores the time scale
/// and holds still within a frame.
int CurrentTime();
/// The date of a value of that clock, taken to lie between December 2012 and August 2044.
DateTime IntTimeToDateTime(int t);
/// `to` − `from` in seconds, held at the limits of an int. A stored time may lie anywhere in its range.
int SecondsBetween(int from, int to);

/// "01:05", and from one hour on "1:01:05".
std::string IntToTimeString(int timer);
/// "12.5%" for 0.125.
std::string PercentText(float fraction);
/// Changes ASCII letters only.
std::string ToLower(std::string_view text);
/// "#RRGGBBAA", as a colour tag takes it.
std::string ColorToString(Color32 color);

/// Shows the text of that id, and keeps it in the current language.
void SetTextManyLanguage(Ref<Text> text, int key);

/// Throws, to mark a state that must not occur.
[[noreturn]] void BugLog(std::string_view error);

// Comparisons

enum class ComparisonType { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

bool Comparison(float a, float b, ComparisonType op);
/// The operator in the player's language.
std::string ComparisonToString(ComparisonType op);

/// 0 for one class; otherwise +1 when the plain name of `self` comes first or is the same, and else -1.
int CompareClasses(const std::type_info& self, const std::type_info& other);

/// Sorts objects by the names of their concrete classes, descending. A null `other` compares equal.
template <class T, class U>
int DefaultCompareTo(const T& self, const U* other) {
    return other ? CompareClasses(typeid(self), typeid(*other)) : 0;
}

// Chance

/// The first index at which the running sum of the weights reaches a draw from [0, total], or else 0.
/// Weights may be zero or negative.
int RandomIndex(const List<float>& weights);

/// Shuffles in place, with a generator of its own.
template <class T>
void ShufferList(List<T>& list) {
    RandomGenerator generator = Random::Fork();
    for (int k = list.Count() - 1; k > 0; --k) std::swap(list[generator.Range(0, k + 1)], list[k]);
}

/// Shuffles `all` itself, and returns up to `count` elements from its front.
template <class T>
List<T> RandomList(List<T>& all, int count) {
    ShufferList(all);
    return List<T>(all.begin(), all.begin() + Clamp(count, 0, all.Count()));
}

/// Up to `count` different indices of the list, in random order.
template <class T>
List<int> RandomList_Indexs(const List<T>& all, int count) {
    List<int> indices;
    for (int i = 0; i < all.Count(); ++i) indices.push_back(i);
    return RandomList(indices, count);
}

// Lists and objects

/// What the getter, a function or a member, gives for each element.
template <class T, class Getter>
auto GetListElements(const List<T>& list, Getter getter) {
    List<std::remove_cvref_t<std::invoke_result_t<Getter&, const T&>>> values;
    values.reserve(list.size());
    for (const T& element : list) values.push_back(std::invoke(getter, element));
    return values;
}

/// Destroys a scene object, or the one that a component sits on. Does nothing when it is gone.
void DestroyObjectOf(const UntypedRef& element);

/// Destroys the object of every element, the last first, and empties the list.
template <class T>
void DestroyList(List<Ref<T>>& list) {
    for (int i = list.Count() - 1; i >= 0; --i) DestroyObjectOf(list[i]);
    list.clear();
}

/// The registry's single-instance assets.
const List<Ref<SingleScriptableObject>>& SingleSobjs();

/// The first of them that is a T; empty when there is none.
template <class T>
Ref<T> GetSingleSobj() {
    for (const Ref<SingleScriptableObject>& asset : SingleSobjs()) {
        if (const Ref<T> found = asset.template As<T>()) return found;
    }
    return {};
}

/// The name of the object's scene as a number. Throws when it is none.
int GetMapIndex(Ref<SceneObject> object);

} // namespace Utility
