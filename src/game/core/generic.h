#pragma once

#include <optional>

#include "game/prelude.h"

namespace Varn {

/// What every polymorphic holder is.
class IGenericType {
public:
    virtual ~IGenericType() = default;
};

/// The text form of a holder: {"ClassTypePropety":"Varn&Class","value":{...}}, in which an engine object is
/// its index in a list beside the text. Vectors, colours, dictionaries and events have no place in it.
namespace GenericText {

enum class Dialect {
    Standard,
    /// Has "," in the class tag, and -1 for a missing reference. Read finds no class in such a tag.
    Comma,
};

/// Appends to `objects` those it lacks. The holder must have a value.
std::string Write(const IGenericType& holder, List<Ref<Object>>& objects,
                  Dialect dialect = Dialect::Standard);

/// Unknown keys are ignored, and an unknown class counts as the holder's base class. Throws when the text is
/// no JSON or a value is of the wrong kind.
void Read(IGenericType& holder, const std::string& text, const List<Ref<Object>>& objects);

/// Like Read, but a failure leaves the holder as it was. Check is the one to say what is wrong.
void ReadIfSound(IGenericType& holder, const std::string& text, const List<Ref<Object>>& objects);

/// Reports why content may not hold this text. An unknown class is a mistake here.
void Check(const IGenericType& holder, const std::string& text, const ReportMistake& report);

} // namespace GenericText

/// A field whose value is of a class that the designer picks from the family of T. Each family has a holder
/// class of its own, which adds nothing:
///
///     struct EnemyEvent : Varn::Generic<EnemyEventBase> {};
///     REFLECT_HOLDER(EnemyEvent);
///
/// Content gives the value itself in the holder's place, or else `saveData` with `saveObjects`. Instantiate
/// gives each copy a value of its own.
template <class T>
class Generic : public IGenericType {
public:
    /// Writes `value`, if there is one, into `saveData` and `saveObjects`.
    virtual void OnBeforeSerialize() {
        if (value) saveData = GenericText::Write(*this, saveObjects);
    }

    /// Rebuilds `value` from `saveData`, if there is any.
    virtual void OnAfterDeserialize() {
        if (!saveData.empty()) GenericText::Read(*this, saveData, saveObjects);
    }

    /// A value that came with the load or the copy stays, unless a derived template has replaced the text.
    void OnLoaded() {
        const bool replaced = loadedData && loadedData != saveData;
        loadedData = saveData;
        if ((!value || replaced) && !saveData.empty()) GenericText::ReadIfSound(*this, saveData, saveObjects);
    }

    Shared<T> value;
    List<Ref<Object>> saveObjects;
    std::string saveData;
    const TypeInfo* baseType = &TypeOf<T>();

private:
    std::optional<std::string> loadedData;
};

} // namespace Varn

/// The whole REFLECT block of a holder class.
#define REFLECT_HOLDER(Holder)                                                   \
    REFLECT(Holder, Varn::IGenericType) {                                        \
        FIELDS(value, saveObjects, saveData);                                    \
        type.Shorthand("value");                                                 \
        type.Check([](const Holder& self, const engine::ReportMistake& report) { \
            Varn::GenericText::Check(self, self.saveData, report);               \
        });                                                                      \
    }                                                                            \
    static_assert(true)
