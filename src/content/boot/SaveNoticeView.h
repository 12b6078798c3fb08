#pragma once
// The save store's notice to the player, over every scene (see SaveNotice_C).
namespace content {

// Creates the notice's canvas, kept through every scene load; the notice starts hidden.
void BuildSaveNotice();

}  // namespace content
