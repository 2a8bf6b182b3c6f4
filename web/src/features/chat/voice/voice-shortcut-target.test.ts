import { afterEach, describe, expect, it } from 'vitest'
import { isVoiceShortcutTarget, registerVoiceComposer } from './voice-shortcut-target'

describe('the composer a voice shortcut acts in', () => {
  const made: (() => void)[] = []
  const composer = () => {
    const root = document.createElement('div')
    root.append(document.createElement('textarea'))
    document.body.append(root)
    made.push(registerVoiceComposer(root), () => root.remove())
    return root
  }
  afterEach(() => {
    for (const undo of made.splice(0)) undo()
  })

  it('is the focused one, else the first mounted, and only ever one', () => {
    const channel = composer()
    const thread = composer()
    expect([isVoiceShortcutTarget(channel), isVoiceShortcutTarget(thread)]).toEqual([true, false])
    thread.querySelector('textarea')!.focus()
    expect([isVoiceShortcutTarget(channel), isVoiceShortcutTarget(thread)]).toEqual([false, true])
  })
})
