/*
 * Loads the content in stages that must keep their order. The project file comes first, as it
 * defines the layers and tags; then the other files are sorted into ready assets and
 * `definitions`. Next the definitions that are not abstract are planned, which stacks the JSON
 * they start from beneath their own, and built into objects without fields. Only then does Fill
 * read the fields, when references can find their objects. Mistakes go to Report and loading
 * carries on.
 */
#include "engine/content/loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "engine/scene/component.h"

namespace engine {

namespace {

const std::string ProjectFile = "project.json";

bool IsTree(std::string_view path) {
    return path.starts_with("templates/") || path.starts_with("scenes/") || path.starts_with("remote/");
}

std::string LastPiece(const std::string& path) {
    // Gives "wood" for "sprites/wood" and "icon" for an inline asset at "axe.json: icon". With no
    // separator, npos + 1 wraps to 0 and the whole text stays.
    return path.substr(path.find_last_of("/. ") + 1);
}

} // namespace

ContentLoader::Source ContentLoader::Source::Member(const std::string& key) const {
    // Builds "axe.json: size" and from that "axe.json: size.x". The key must exist, because at()
    // throws for an absent one.
    return {&json->at(key), where + (where.ends_with(':') ? " " : ".") + key, node, fileTop};
}

ContentLoader::Source ContentLoader::Source::Element(std::size_t index) const {
    return {&json->at(index), where + "[" + ToText(index) + "]", node, fileTop};
}

ContentLoader::ContentLoader(ContentLibrary& target) : library(target) {}

ContentLoader::~ContentLoader() = default;

void ContentLoader::Report(const std::string& where, const std::string& problem) {
    // A mistake in a template shows again in everything that starts from it.
    const std::string line = where + (where.ends_with(':') ? " " : ": ") + problem;
    if (reported.insert(line).second) mistakes.push_back(line);
}

void ContentLoader::Load(const FileTypes& fileTypes) {
    ReadProject();
    for (const auto& [file, info] : library.files.All()) {
        const std::string path = file.substr(0, file.size() - info.extension.size());
        if (const auto fileType = fileTypes.find(info.extension); fileType != fileTypes.end()) {
            // The deque keeps plans in place as it grows, which the pointers in `built` rely on.
            // This plan has no layers, so Fill reads no fields for it.
            ObjectPlan& plan = assets.emplace_back(ObjectPlan{file + ":", fileType->second});
            BuildAsset(plan, path);
            library.byPath[path] = plan.object;
        } else if (info.extension == ".json" && file != ProjectFile && !file.starts_with("Json/")) {
            if (const Json* json = Parse(file)) Define(path, {json, file + ":"});
        }
    }

    for (const auto& [path, source] : definitions) {
        // An abstract definition makes no object but can still serve as a "from". The mark is read
        // from the definition's own JSON, so what starts from it is not abstract too.
        if (source.json->contains("abstract") && Read<bool>(source.Member("abstract"))) continue;
        fromChain = {path};
        if (IsTree(path)) {
            NodePlan& top = nodes.emplace_back(NodePlan{.name = path.substr(path.rfind('/') + 1)});
            PlanNode(top, {source.json, source.where, &top, &top});
            BuildNode(top);
            trees[path] = &top;
            library.byPath[path] = top.object;
        } else {
            ObjectPlan& plan = assets.emplace_back(ObjectPlan{source.where});
            PlanAsset(plan, source);
            BuildAsset(plan, path);
            if (plan.object) library.byPath[path] = plan.object;
        }
    }
    // Fill can plan inline assets, and a path left here could make their "from" look like a cycle.
    fromChain.clear();

    // Reading fields finds inline assets, which join the end of the list.
    for (std::size_t i = 0; i < built.size(); ++i) Fill(*built[i]);

    for (const std::string& scene : library.buildScenes) {
        if (!definitions.contains("scenes/" + scene))
            Report(ProjectFile + ": scenes", "there is no scene \"" + scene + "\"");
    }
}

const Json* ContentLoader::Parse(const std::string& file) {
    // One set of keys for each object still open, so {"a": {"a": 1}} is fine but {"a": 1, "a": 2}
    // is reported.
    std::vector<std::set<std::string>> openObjects;
    const auto findRepeatedKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) openObjects.emplace_back();
        if (event == Json::parse_event_t::object_end) openObjects.pop_back();
        if (event == Json::parse_event_t::key &&
            !openObjects.back().insert(parsed.get<std::string>()).second) {
            Report(file, "the key " + parsed.dump() + " stands twice in one object");
        }
        return true;
    };
    try {
        // An unreadable file counts as empty text, which fails to parse and is thus reported.
        const std::string text = library.files.Read(file).value_or("");
        // Sources point into these documents, and each lies behind its own unique_ptr so that it
        // stays put when the vector grows. The last two arguments let the parser throw and skip
        // comments.
        return documents.emplace_back(std::make_unique<Json>(Json::parse(text, findRepeatedKeys, true, true)))
            .get();
    } catch (const Json::exception& failure) {
        const std::string_view message = failure.what();
        Report(file, std::string(message.substr(message.find("] ") + 2)));
        return nullptr;
    }
}

void ContentLoader::ReadProject() {
    if (!library.files.All().contains(ProjectFile)) return;
    const Source project{Parse(ProjectFile), ProjectFile + ":"};
    if (!project.json || !ExpectObject(project)) return;
    for (const auto& member : project.json->items()) {
        const Source source = project.Member(member.key());
        if (member.key() == "scenes") {
            library.buildScenes = Read<List<std::string>>(source);
        } else if (member.key() == "tags") {
            tags = Read<List<std::string>>(source);
        } else if (member.key() == "layers") {
            const auto layers = Read<List<std::string>>(source);
            if (layers.Count() > Layers::Count) Report(source.where, "expected 32 layers at most");
            Layers::Define(layers);
        } else {
            Report(source.where, "unknown key; expected scenes, layers or tags");
        }
    }
}

void ContentLoader::Define(const std::string& path, const Source& source) {
    if (!ExpectObject(source)) return;
    if (source.json->size() == 1 && source.json->contains("bundle")) {
        // The bundle takes over the outer place, so an entry "axe" of "items.json" gets the path
        // "items/axe" and the place "items.json: axe". An entry may be a bundle itself.
        const Source bundle{&source.json->at("bundle"), source.where};
        if (!ExpectObject(bundle)) return;
        for (const auto& entry : bundle.json->items())
            Define(path + "/" + entry.key(), bundle.Member(entry.key()));
    } else if (library.byPath.contains(path) || !definitions.emplace(path, source).second) {
        Report(source.where, "the path \"" + path + "\" is taken by another file");
    }
}

void ContentLoader::FollowFrom(const Source& source, bool wantTree, const std::function<void(Source)>& plan) {
    if (!source.json->contains("from")) return;
    const Source from = source.Member("from");
    const auto path = Read<std::string>(from);
    const auto found = definitions.find(path);
    if (found == definitions.end() || IsTree(path) != wantTree) {
        Report(from.where,
               std::string("there is no ") + (wantTree ? "template" : "asset") + " \"" + path + "\"");
    } else if (fromChain.Contains(path)) {
        Report(from.where, "a cycle: " + Join(fromChain, " -> ") + " -> " + path);
    } else {
        // While the plan runs, the path stays on the chain. If a starts from b and b from a, the
        // second visit to a finds [a, b] and reports a -> b -> a.
        fromChain.push_back(path);
        plan(found->second);
        fromChain.pop_back();
    }
}

bool ContentLoader::ExpectObject(const Source& source) {
    if (!source.json->is_object()) Report(source.where, "expected an object");
    return source.json->is_object();
}

const TypeInfo* ContentLoader::FindClass(const std::string& name, const TypeInfo* base,
                                         const std::string& where) {
    std::vector<const TypeInfo*> found = Types::Named(name);
    const bool isKnown = !found.empty();
    // Filtering comes before the count, so two classes of one name do not clash when only one
    // derives from the base.
    std::erase_if(found, [base](const TypeInfo* type) { return base && !type->DerivesFrom(*base); });
    if (found.size() == 1) return found.front();

    if (!isKnown) {
        Report(where, "unknown class \"" + name + "\"");
    } else if (found.empty()) {
        Report(where, "expected a class derived from " + base->name + ", not " + name);
    } else {
        Report(where, "several classes are called " + name + "; add the namespace");
    }
    return nullptr;
}

const TypeInfo* ContentLoader::ClassNamedBy(const Source& source, const TypeInfo& base) {
    const Source name = source.Member("class");
    return FindClass(Read<std::string>(name), &base, name.where);
}

void ContentLoader::PlanAsset(ObjectPlan& plan, const Source& source) {
    // The base goes first: its fields lie beneath, and a "class" here can replace the one it set.
    FollowFrom(source, false, [&](const Source& base) { PlanAsset(plan, base); });
    if (source.json->contains("class")) {
        plan.type = ClassNamedBy(source, TypeOf<DataAsset>());
    } else if (!plan.type && !source.json->contains("from")) {
        // An inline asset arrives with its declared class and may leave out both keys.
        Report(source.where, R"(expected "class" or "from")");
    }
    // Assets are shared, so even one written inside a tree cannot refer to that tree.
    plan.layers.push_back({source.json, source.where});
}

void ContentLoader::BuildAsset(ObjectPlan& plan, const std::string& path) {
    if (!plan.type) return;
    if (!plan.type->newObject)
        return Report(plan.key, plan.type->name + " is abstract; name a class derived from it");
    auto& asset = static_cast<DataAsset&>(ObjectStore::Create(*plan.type));
    asset.SetContentPath(path);
    asset.SetName(LastPiece(path));
    plan.object = asset;
    // Plans that made no object stay out, so Fill can rely on `plan.object`.
    built.push_back(&plan);
}

Ref<Object> ContentLoader::InlineAsset(const TypeInfo& declared, const Source& source) {
    const auto [entry, isNew] = inlineAssets.try_emplace(source.json);
    if (isNew) {
        ObjectPlan& plan = assets.emplace_back(ObjectPlan{source.where, &declared});
        PlanAsset(plan, source);
        BuildAsset(plan, source.where);
        // An empty result is kept as well, so an inline asset that could not be made is not tried
        // again.
        entry->second = plan.object;
    }
    return entry->second;
}

void ContentLoader::Fill(const ObjectPlan& plan) {
    const Instance instance = Instance::Of(*plan.object);
    const Ref<DataAsset> asset = plan.object.As<DataAsset>();
    for (auto layer = plan.layers.begin(); layer != plan.layers.end(); ++layer) {
        if (!layer->json->is_object()) {
            // The class's shorthand, or a mistake if it has none.
            ReadRecord(instance, *layer, false);
            continue;
        }
        for (const auto& member : layer->json->items()) {
            const std::string& key = member.key();
            // A replaced value is not read: it may refer to a child that the same layer has removed.
            const bool isReplaced = std::any_of(layer + 1, plan.layers.end(), [&key](const Source& later) {
                // An object is not a replacement: both {"x": 1} and a later {"y": 2} are read, in
                // that order.
                return later.json->contains(key) && !later.json->at(key).is_object();
            });
            // Planning has already used these keys. In a component, "from" and "abstract" go on to
            // ReadField like other keys.
            if (isReplaced || key == "class" || (asset && (key == "from" || key == "abstract"))) continue;

            const Source source = layer->Member(key);
            if (!asset && key == "enabled") {
                plan.object.As<Component>()->SetEnabled(Read<bool>(source));
            } else if (asset && key == "name" && !instance.FindField(key).first) {
                // A name is not inherited: an asset that sets none keeps the last piece of its
                // path, whatever its base is called.
                if (layer + 1 == plan.layers.end()) asset->SetName(Read<std::string>(source));
            } else {
                ReadField(instance, key, source);
            }
        }
    }
    library.loaded.push_back({plan.object, plan.layers.empty() ? plan.key : plan.layers.back().where});
}

} // namespace engine
