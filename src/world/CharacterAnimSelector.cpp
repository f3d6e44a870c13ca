/*
 * Holds a character's pose as a set of flags and copies them to its animator on request. Start
 * finds the animator, and Update carries out a pending `_changeState` by calling ChangeState.
 * Setting a flag alone changes nothing on the animator until that request is made.
 */
#include "world/CharacterAnimSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "world/CharacterAnimator.h"

void CharacterAnimSelector::Start() {
    if (CharacterAnimator* animator = gameObject().GetComponent<CharacterAnimator>()) {
        _animator = animator->SelfRefAs<CharacterAnimator>();
    } else {
        cr::Log::Warning("world", "passenger \"" + gameObject().name() + "\" has no animator: its pose never changes");
    }
    if (cr::MeshRenderer* renderer = gameObject().GetComponent<cr::MeshRenderer>()) {
        _renderer = renderer->SelfRefAs<cr::MeshRenderer>();
    }
}

void CharacterAnimSelector::Update() {
    // Several flag changes before one Update are sent together. The request is cleared even when
    // there is no animator, so it is not retried.
    if (_changeState) {
        ChangeState();
        _changeState = false;
    }
}

void CharacterAnimSelector::ChangeState() {
    CharacterAnimator* animator = _animator.Get();
    if (!animator) {
        return;
    }
    // The order the passengers' animators take their parameters in.
    animator->SetBool("WithGun", walkWithGun);
    // Flags that are off are written too, which switches the previous pose off. Parameter names
    // can differ from the fields, as with `walkWithGun` and "WithGun".
    animator->SetBool("ClimbingRope", climbingRope);
    animator->SetBool("Dancing", dancing);
    animator->SetBool("Sitting", sitting);
    animator->SetBool("PsycoRun", psycoRun);
    animator->SetBool("TalkingOnPhone", talkingOnPhone);
    animator->SetBool("GirlTalking", girlTalking);
    animator->SetBool("TellingSecret", tellingSecret);
    animator->SetBool("SittingOnRoad", sitOnRoad);
    animator->SetBool("Yelling", yelling);
    animator->SetBool("Hanging", hanging);
    animator->SetBool("Run", run);
    animator->SetBool("Walk", walk);
    animator->SetBool("Dead", dead);
    animator->SetBool("Idle", idle);
    animator->SetBool("Crouch", crouch);
    animator->SetBool("Shoot", shoot);
    animator->SetBool("SlowRun", slowRun);
    animator->SetBool("NormalWalk", NormalWalk);
}

void CharacterAnimSelector::ClearAllFlags() {
    // Covers the same flags ChangeState sends, so a new pose belongs in both lists. The animator
    // keeps its pose until the next ChangeState.
    for (bool* flag :
         {&run, &walk, &dead, &idle, &dancing, &sitting, &crouch, &climbingRope, &shoot, &walkWithGun, &psycoRun,
          &slowRun, &sitOnRoad, &yelling, &talkingOnPhone, &girlTalking, &tellingSecret, &hanging, &NormalWalk}) {
        *flag = false;
    }
}
