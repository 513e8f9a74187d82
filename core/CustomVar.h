#pragma once

namespace engine {
class Node;
}

// The running game's shared state: it carries a customer's order from the restaurant into
// the recipe steps and back, and the skewer order of the vegetable dish. Lives for the
// process; nothing here is persisted.
class CustomVar {
public:
    static bool kursiPelanggan[4];
    static int idxPesananPelanggan[4];
    static int idxPelangganDuduk[4];
    static int idxPelangganBerdiri;
    static int idxSelectedPelanggan;
    static int idxSelectedPesanan;
    static int RequestMenu;
    static int callerScene;
    static int urutanSate[12];
    static bool sudahMasukSceneRequest;

    // Adds the child and keeps it where it is on screen: a child placed in the parent's
    // space moves into the parent (taken as centre-anchored, unscaled).
    static void addChildToParent(engine::Node* parent, engine::Node* child);
    // The same position change, without adding.
    static void setPositionChildWithParent(engine::Node* parent, engine::Node* child);

    // Back to the values at load (tests and the autoplay bot start from a fresh process state).
    static void reset();
    // True when `seat` indexes the four seats.
    static bool isSeat(int seat) { return seat >= 0 && seat < 4; }
};
