/*
 * Checks the split between shared materials and a renderer's own copies. The sharedMaterial
 * getters return whatever the slots hold, while material() and materials() first replace shared
 * entries with copies named "(Instance)", so edits through them stay with one renderer. Assigning
 * slots again starts this over, and instantiated objects must not inherit a claim to the source's
 * copies. The last test reads the same data by field name through the type registry, and writes a
 * light's range that way.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

namespace {

// Each step turns the address of an owner into the address of one of its fields, and the last one
// is read as a Value. For {"materials", "color"} with index 1 it goes from the renderer to its
// material list, to the second material, to that colour. The names must exist, since the lookups
// are not checked.
Value ReadPath(const TypeDesc& type, void* owner, std::initializer_list<const char*> fields, std::size_t index = 0) {
    // Walks owner.fields[0] [index] .fields[1] ...: a list step is taken after the first field.
    const FieldDesc* field = type.FindField(*fields.begin());
    void* address = field->address(owner);
    const TypeDesc* at = field->type;
    // The index matters only when the first field is a list. Otherwise it is ignored.
    if (at->kind == TypeKind::list) {
        address = at->at(address, index);
        at = &at->element();
    }
    for (auto it = fields.begin() + 1; it != fields.end(); ++it) {
        field = at->FindField(*it);
        address = field->address(address);
        at = field->type;
    }
    return at->read(address);
}

class RendererTest : public testing::Test {
protected:
    RendererTest() { scene.log().SetEcho(false); }

    // Makes an object with a mesh filter and a renderer whose slots hold the given materials, so
    // tests can share wood and leaf between several renderers.
    MeshRenderer& AddRenderer(const char* name, std::vector<std::shared_ptr<Material>> materials) {
        GameObject& object = scene.CreateObject(name);
        object.AddBehaviour<MeshFilter>().sharedMesh = std::make_shared<Mesh>(name);
        MeshRenderer& renderer = object.AddBehaviour<MeshRenderer>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    Scene scene;
    std::shared_ptr<Material> wood = std::make_shared<Material>("wood");
    std::shared_ptr<Material> leaf = std::make_shared<Material>("leaf");
};

}  // namespace

TEST_F(RendererTest, OwnInstancesNeverChangeTheSharedMaterial) {
    MeshRenderer& tree = AddRenderer("tree", {wood, leaf});
    MeshRenderer& other = AddRenderer("other", {wood});

    // This access makes the copies, one for each slot, so the edits below land on them.
    const auto& own = tree.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], wood);
    EXPECT_EQ(own[0]->name(), "wood (Instance)");
    own[0]->SetColor({1, 1, 1, 0});
    own[1]->SetMainTextureOffset({0.5f, 0});

    // The originals keep white and a zero offset, and the other renderer still holds wood itself.
    EXPECT_EQ(wood->color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(leaf->mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(other.sharedMaterial(), wood);
    // Later accesses return the same copies, and the slots now hold them.
    EXPECT_EQ(tree.materials()[0], own[0]);
    EXPECT_EQ(tree.material(), own[0]);
    EXPECT_EQ(tree.sharedMaterials()[0]->color(), (Color{1, 1, 1, 0}));
}

TEST_F(RendererTest, ReplacedSlotsAreCopiedAgainOnNextAccess) {
    MeshRenderer& renderer = AddRenderer("person", {wood});
    const auto firstCopy = renderer.material();
    // The null slot must be filled with a plain white material, so callers find something in each
    // slot.
    renderer.SetSharedMaterials({leaf, nullptr});
    EXPECT_EQ(renderer.sharedMaterials()[0], leaf);
    ASSERT_NE(renderer.sharedMaterials()[1], nullptr);
    EXPECT_EQ(renderer.sharedMaterials()[1]->color(), (Color{1, 1, 1, 1}));

    renderer.materials()[0]->SetColor({0, 1, 0, 1});
    EXPECT_EQ(leaf->color(), (Color{1, 1, 1, 1}));
    // The new slots get fresh copies, and the copy of wood made earlier is not reused.
    EXPECT_NE(renderer.materials()[0], firstCopy);

    renderer.SetSharedMaterial(wood);
    EXPECT_EQ(renderer.sharedMaterial(), wood);
    // Assigning a single shared material resets the ownership as well, so this edit goes to a new
    // copy of wood.
    renderer.material()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(wood->color(), (Color{1, 1, 1, 1}));
}

TEST_F(RendererTest, RendererWithoutSlotsGetsAMaterialOnAccess) {
    GameObject& object = scene.CreateObject("bare");
    SkinnedMeshRenderer& body = object.AddBehaviour<SkinnedMeshRenderer>();
    // Looking at the shared material creates nothing. Only material() adds the missing slot and
    // fills it.
    EXPECT_EQ(body.sharedMaterial(), nullptr);
    ASSERT_NE(body.material(), nullptr);
    EXPECT_EQ(body.sharedMaterials().size(), 1u);
}

TEST_F(RendererTest, TemplateCopiesShareMaterialsButMakeTheirOwnCopies) {
    GameObject& person = scene.CreateTemplate("person");
    person.AddBehaviour<SkinnedMeshRenderer>().SetSharedMaterials({wood});

    GameObject& first = scene.Instantiate(person);
    GameObject& second = scene.Instantiate(person);
    auto* a = first.GetBehaviour<SkinnedMeshRenderer>();
    auto* b = second.GetBehaviour<SkinnedMeshRenderer>();
    a->material()->SetColor({1, 0, 0, 1});
    // Changing the first instance leaves the second on the shared original, and its own copy then
    // starts out white.
    EXPECT_EQ(b->sharedMaterial(), wood);
    EXPECT_EQ(b->material()->color(), (Color{1, 1, 1, 1}));

    // A copy of an object whose renderer holds its own copy still copies before changing it.
    GameObject& third = scene.Instantiate(first);
    // The third object starts with a slot that holds the first one's copy. It must copy that again
    // before editing, or the first would turn black too.
    auto* c = third.GetBehaviour<SkinnedMeshRenderer>();
    c->material()->SetColor({0, 0, 0, 1});
    EXPECT_EQ(a->material()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(RendererTest, RegistryReadsMaterialsAndLightRange) {
    auto texture = std::make_shared<Texture>(1, 1, TextureFormat::rgba32, "Signal");
    leaf->SetMainTexture(texture);
    MeshRenderer& renderer = AddRenderer("pad", {wood, leaf});
    renderer.materials()[1]->SetColor({0.5f, 0.5f, 0.5f, 0.25f});
    renderer.materials()[1]->SetMainTextureOffset({-0.75f, 0.25f});

    const TypeDesc& type = renderer.Type();
    // Field addresses are computed from this pointer, so it has to come from RegistryAddress and
    // belong to the renderer whose type is used.
    void* owner = RegistryAddress(renderer);
    EXPECT_EQ(type.FindField("materials")->type->size(type.FindField("materials")->address(owner)), 2u);
    EXPECT_TRUE(type.FindField("materials")->readOnly);
    EXPECT_EQ(ReadPath(type, owner, {"materials", "color"}, 1).As<Color>(), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(ReadPath(type, owner, {"materials", "mainTextureOffset"}, 1).As<Vec2>(), Vec2(-0.75f, 0.25f));
    // A texture field reads as the texture's name, and as none when the material has no texture.
    EXPECT_EQ(ReadPath(type, owner, {"materials", "mainTexture"}, 1).As<std::string>(), "Signal");
    EXPECT_TRUE(ReadPath(type, owner, {"materials", "mainTexture"}, 0).IsNone());
    // Slot 0 is a copy too, although only slot 1 was edited, because materials() copies all the
    // slots together.
    EXPECT_EQ(ReadPath(type, owner, {"materials", "name"}, 0).As<std::string>(), "wood (Instance)");

    Light& light = scene.CreateObject("lamp").AddBehaviour<Light>();
    const FieldDesc* range = light.Type().FindField("range");
    ASSERT_NE(range, nullptr);
    // The write returns an error text, empty on success. The double 4.5 is exact as a float, so
    // the plain comparison below holds.
    EXPECT_EQ(range->type->write(range->address(RegistryAddress(light)), Value(4.5)), "");
    EXPECT_EQ(light.range, 4.5f);
}

}  // namespace engine
