/*
 * Holds the values that scenes share as static fields, and fits a child node into a parent's
 * space. The load values stand twice, in the definitions and in reset(), so a change to one must
 * be made to the other. addChildToParent attaches the child first and leaves the position
 * arithmetic to setPositionChildWithParent.
 */
#include "core/CustomVar.h"

#include <algorithm>

#include "engine/scene/Node.h"

bool CustomVar::kursiPelanggan[4] = {false, false, false, false};
int CustomVar::idxPesananPelanggan[4] = {-1, -1, -1, -1};
int CustomVar::idxPelangganDuduk[4] = {-1, -1, -1, -1};
int CustomVar::idxPelangganBerdiri = -1;
int CustomVar::idxSelectedPelanggan = -1;
int CustomVar::idxSelectedPesanan = -1;
int CustomVar::RequestMenu = 7;
int CustomVar::callerScene = 3;
int CustomVar::urutanSate[12] = {1, 2, 3, 4, 5, 2, 2, 1, 2, 3, 4, 5};
bool CustomVar::sudahMasukSceneRequest = false;

void CustomVar::reset() {
    std::fill(std::begin(kursiPelanggan), std::end(kursiPelanggan), false);
    std::fill(std::begin(idxPesananPelanggan), std::end(idxPesananPelanggan), -1);
    std::fill(std::begin(idxPelangganDuduk), std::end(idxPelangganDuduk), -1);
    idxPelangganBerdiri = -1;
    idxSelectedPelanggan = -1;
    idxSelectedPesanan = -1;
    RequestMenu = 7;
    callerScene = 3;
    const int initialSate[12] = {1, 2, 3, 4, 5, 2, 2, 1, 2, 3, 4, 5};
    std::copy(std::begin(initialSate), std::end(initialSate), std::begin(urutanSate));
    sudahMasukSceneRequest = false;
}

void CustomVar::setPositionChildWithParent(engine::Node* parent, engine::Node* child) {
    if (!parent || !child) return;
    // With a parent at x 400 and width 200, a child at x 500 ends at 500 - 400 + 100 = 200, its
    // distance from the parent's centre plus half the width.
    const engine::Size ps = parent->contentSize();
    child->setPosition(child->positionX() - parent->positionX() + ps.width / 2,
                       child->positionY() - parent->positionY() + ps.height / 2);
}

void CustomVar::addChildToParent(engine::Node* parent, engine::Node* child) {
    if (!parent || !child) return;
    // Keep the child alive while it moves from its old parent.
    auto hold = child->shared_from_this();
    // Passing on the child's own z-order keeps the move from changing it.
    parent->addChild(hold, child->localZOrder());
    setPositionChildWithParent(parent, child);
}
