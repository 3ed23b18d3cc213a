/*
 * Loads the run's content into one library and answers queries on it by path, prefix or field
 * mark. LoadAll scans the folder, loads the files, lets each object finish itself and then checks
 * it, gathering mistakes along the way and throwing them together at the end. Walk is the shared
 * means of reaching values nested in an object; the checks use its visits to instances, and
 * ForEachMarked its visits to leaves.
 */
#include "engine/content/content.h"

#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/base/text.h"
#include "engine/content/loader.h"

namespace engine {

namespace {

PerRun<ContentLibrary> library;

/// Filled before main.
ContentLoader::FileTypes& FileTypes() {
    // Built at the first call, so registrations that run during static initialisation find it
    // ready, whichever source file goes first.
    static ContentLoader::FileTypes types;
    return types;
}

/// Visits a value and everything inside it. References are not followed.
struct Walk {
    // Either callback may be left empty, and its visits are then skipped.
    std::function<void(Instance)> onInstance;
    std::function<void(std::string_view mark, const Shape&, const void*)> onLeaf;

    void Fields(Instance instance) const {
        if (onInstance) onInstance(instance);
        instance.ForEachField(
            [this](const FieldInfo& field, void* value) { Value(field.mark, *field.shape, value); });
    }

    void Value(std::string_view mark, const Shape& shape, void* value) const {
        if (shape.kind == ShapeKind::Record) {
            Fields({value, shape.type});
        } else if (shape.kind == ShapeKind::List || shape.kind == ShapeKind::Dictionary) {
            // Elements carry the mark of the field that holds the collection, down through nested
            // collections. The fields of a record bring their own marks instead.
            shape.As<CollectionShape>().ForEach(
                value, [&](const std::string&, void* element) { Value(mark, *shape.element, element); });
        } else if (shape.kind == ShapeKind::Pointer) {
            const Instance held = shape.As<PointerShape>().Get(value);
            // A pointer to something with type information is walked as an instance; any other is
            // visited as a plain value under the same mark. A null pointer is passed over and
            // reaches neither callback.
            if (held.address && held.type) Fields(held);
            if (held.address && !held.type) Value(mark, *shape.element, held.address);
        } else if (onLeaf) {
            onLeaf(mark, shape, value);
        }
    }
};

/// Runs `step` on each loaded object. What it reports or throws is a mistake of that object.
void ForEachLoaded(ContentLoader& loader, const std::function<void(Object&, const ReportMistake&)>& step) {
    for (const auto& [object, where] : library->loaded) {
        const ReportMistake report = [&](const std::string& problem) { loader.Report(where, problem); };
        try {
            step(*object, report);
        } catch (const std::exception& failure) {
            // An exception ends the step for this object only. The loop goes on, so one run can
            // report the mistakes of many objects.
            report(failure.what());
        }
    }
}

void Check(Object& object, const ReportMistake& report) {
    const auto checkInstance = [&report](Instance instance) {
        // Checks registered for a base class apply to derived types too, so the whole chain is
        // climbed, the most derived type first.
        for (const TypeInfo* type = instance.type; type; type = type->base) {
            for (const auto& check : type->checks) check(instance.As(*type), report);
        }
    };
    Walk{.onInstance = checkInstance}.Fields(Instance::Of(object));
}

} // namespace

ContentError::ContentError(List<std::string> found)
    : std::runtime_error(Join(found, "\n")), mistakes(std::move(found)) {}

namespace Content {

void LoadAll() {
    ContentLoader loader(*library);
    const RunSettings& settings = Application::Settings();
    // A failed scan is noted as a mistake and the load goes on; the exception comes at the end.
    if (!library->files.Scan(settings))
        loader.Report(settings.contentDir, "the content folder cannot be read");
    loader.Load(FileTypes());
    // OnLoaded runs on all objects before the first check, so a check that looks at another object
    // finds it after its OnLoaded.
    ForEachLoaded(loader, [](Object& object, const ReportMistake&) { object.OnLoaded(); });
    ForEachLoaded(loader, Check);
    if (!loader.mistakes.empty()) throw ContentError(std::move(loader.mistakes));
}

Ref<Object> Find(std::string_view path) {
    const auto found = library->byPath.find(path);
    return found == library->byPath.end() ? Ref<Object>() : found->second;
}

List<std::string> Paths(std::string_view prefix) {
    List<std::string> paths;
    for (const auto& [path, object] : library->byPath) {
        // An empty prefix matches each path and so lists them all.
        if (path.starts_with(prefix)) paths.push_back(path);
    }
    return paths;
}

std::optional<std::string> ReadFile(std::string_view path) {
    return library->files.Read(path);
}

const List<std::string>& BuildScenes() {
    return library->buildScenes;
}

void ForEachMarked(
    std::string_view mark,
    const std::function<void(const std::string& where, const Shape&, const void* value)>& visit) {
    for (const auto& [object, where] : library->loaded) {
        const auto visitIfMarked = [&](std::string_view found, const Shape& shape, const void* value) {
            // Only leaves get here, so a mark on a list yields one visit for each plain element,
            // and none when the list is empty.
            if (found == mark) visit(where, shape, value);
        };
        Walk{.onLeaf = visitIfMarked}.Fields(Instance::Of(*object));
    }
}

bool RegisterFileType(std::string_view extension, const TypeInfo& assetClass) {
    // The first registration of an extension stays; a later one changes nothing and returns false.
    // Only the address of the type is kept, so the type must outlive the table.
    return FileTypes().emplace(extension, &assetClass).second;
}

} // namespace Content

} // namespace engine
