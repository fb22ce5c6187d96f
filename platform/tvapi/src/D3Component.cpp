/*
 * Answers a component's gabarit with its own Gab(), whatever the options.
 */
#include <tarven/D3Component.h>

GkCube GetComponentGabarit(const D3Component& component, const GabaritOptions&) { return component.Gab(); }
