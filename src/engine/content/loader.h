#pragma once

// Loading has two passes, because files refer to each other in every direction: first all objects are made,
// then their fields are read.

#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/content/files.h"
#include "engine/content/shape.h"
#include "engine/scene/data_asset.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// What loading leaves behind for the rest of the run.
struct ContentLibrary {
    struct Loaded {
        Ref<Object> object;
        std::string where;
    };

    ContentFiles files;
    std::map<std::string, Ref<Object>, std::less<>> byPath;
    /// Every component and asset.
    List<Loaded> loaded;
    List<std::string> buildScenes;
};

/// Reads the files of a library into objects, and collects every mistake on the way.
class ContentLoader {
public:
    using FileTypes = std::map<std::string, const TypeInfo*, std::less<>>;

    explicit ContentLoader(ContentLibrary& target);
    ~ContentLoader();

    void Load(const FileTypes& fileTypes);
    void Report(const std::string& where, const std::string& problem);

    List<std::string> mistakes;

private:
    struct NodePlan;

    /// A piece of JSON and where it stands.
    struct Source {
        const Json* json = nullptr;
        std::string where;
        /// For references within a tree: the object being read, and the top of the file that this was written
        /// in.
        NodePlan* node = nullptr;
        NodePlan* fileTop = nullptr;

        Source Member(const std::string& key) const;
        Source Element(std::size_t index) const;
    };

    /// An asset or a component: its class, and the field lists to apply, those it starts from first.
    struct ObjectPlan {
        std::string key;
        const TypeInfo* type = nullptr;
        std::vector<Source> layers;
        Ref<Object> object;
    };

    struct NodePlan {
        std::string key;
        std::string name;
        NodePlan* parent = nullptr;
        std::vector<Source> layers;
        /// One entry of an "at" list.
        Source placement;
        std::vector<ObjectPlan> components;
        List<NodePlan*> children;
        Ref<SceneObject> object;
    };

    // Files (loader.cpp)
    const Json* Parse(const std::string& file);
    void ReadProject();
    void Define(const std::string& path, const Source& source);
    /// Runs `plan` on the definition that the source starts from, if any.
    void FollowFrom(const Source& source, bool wantTree, const std::function<void(Source)>& plan);
    bool ExpectObject(const Source& source);
    const TypeInfo* FindClass(const std::string& name, const TypeInfo* base, const std::string& where);
    const TypeInfo* ClassNamedBy(const Source& source, const TypeInfo& base);

    // Assets (loader.cpp)
    void PlanAsset(ObjectPlan& plan, const Source& source);
    void BuildAsset(ObjectPlan& plan, const std::string& path);
    Ref<Object> InlineAsset(const TypeInfo& declared, const Source& source);
    void Fill(const ObjectPlan& plan);

    // Trees (tree_loader.cpp)
    void PlanNode(NodePlan& node, Source source);
    void PlanComponent(NodePlan& node, const std::string& key, const Source& source);
    void PlanChildren(NodePlan& node, const Source& children);
    NodePlan& PlanChild(NodePlan& node, const std::string& key, const Source& source);
    void BuildNode(NodePlan& node);
    void ReadProperty(SceneObject& object, const std::string& key, const Source& source);
    void ReadPlacement(SceneObject& object, const Source& source);

    // Values (value_reader.cpp)
    void ReadValue(const Shape& shape, void* value, const Source& source);
    void ReadField(Instance instance, const std::string& key, const Source& source);
    void ReadRecord(Instance record, const Source& source, bool classIsRead);
    void ReadEnum(const TypeInfo& type, void* value, const Source& source);
    void ReadCollection(const CollectionShape& shape, void* collection, const Source& source);
    void ReadPointer(const PointerShape& shape, void* pointer, const Source& source);
    void ReadWiring(const WiringShape& shape, void* event, const Source& source);
    WiredCall ReadCall(const WiringShape& shape, const Source& source);
    Ref<Object> ReadReference(const TypeInfo& wanted, const Source& source);
    Ref<Object> Resolve(const TypeInfo& wanted, const std::string& reference, const Source& source);

    template <class T>
    T Read(const Source& source) {
        T value{};
        ReadValue(ShapeOf<T>(), &value, source);
        return value;
    }

    ContentLibrary& library;
    std::vector<std::unique_ptr<Json>> documents;
    std::map<std::string, Source> definitions;
    List<std::string> fromChain;
    List<std::string> tags;
    std::deque<NodePlan> nodes;
    std::map<std::string, NodePlan*> trees;
    std::deque<ObjectPlan> assets;
    std::vector<const ObjectPlan*> built;
    /// An asset written inside a template is made once, however many others start from that template.
    std::unordered_map<const Json*, Ref<Object>> inlineAssets;
    std::set<std::string> reported;
};

} // namespace engine
