/*
 * Registers the fields of the data objects that a flow's states carry with reflection, each as an
 * engine::Asset; a type without fields is registered by itself.
 */
#include "core/fsm/FsmComponents.h"

REFLECT(FsmComponentFaderIn, engine::Asset, FIELDS(Time));
REFLECT(FsmComponentFaderOut, engine::Asset, FIELDS(Time));
REFLECT(FsmComponentDialog, engine::Asset, FIELDS(Cancelable, Title, Message));
REFLECT(FsmComponentNotification, engine::Asset, FIELDS(Time, Message));
REFLECT(FsmComponentAudioStop, engine::Asset);
REFLECT(FsmComponentAdditiveSceneRegister, engine::Asset, FIELDS(Scene));
REFLECT(FsmComponentAdditiveSceneEndChecker, engine::Asset, FIELDS(SceneRoot));
REFLECT(FsmComponentAdditiveSceneDisposer, engine::Asset);
