import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { holdReadingAnchor, readingAnchor } from './reading-position'

/**
 * A list whose one message stands `shift` px below where its layout puts it; scrolling moves it
 * up by as much, as a browser does.
 */
function list() {
  const scroller = document.createElement('div')
  const item = document.createElement('div')
  item.dataset.messageId = 'm1'
  scroller.append(item)
  document.body.append(scroller)
  const state = { shift: 0, scrollTop: 0, scrolls: 0 }
  Object.defineProperty(scroller, 'scrollTop', {
    get: () => state.scrollTop,
    set: (value: number) => {
      state.shift -= value - state.scrollTop
      state.scrollTop = value
      state.scrolls++
    },
  })
  scroller.getBoundingClientRect = () => ({ top: 100 }) as DOMRect
  item.getBoundingClientRect = () => ({ top: 140 + state.shift }) as DOMRect
  return { scroller, state }
}

describe('holding the reading position while older rows are measured', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] })
  })
  afterEach(() => {
    vi.useRealTimers()
    document.body.replaceChildren()
  })
  const frames = (n: number) => vi.advanceTimersByTime(16 * n)

  it('takes the first message wholly in view as the anchor', () => {
    expect(readingAnchor(list().scroller)).toEqual({ id: 'm1', top: 40 })
  })

  it('puts back a move that outlasts a frame, and only once', () => {
    const { scroller, state } = list()
    holdReadingAnchor(scroller, { id: 'm1', top: 40 })
    state.shift = 20
    frames(4)
    expect(state.shift).toBe(0)
    expect(state.scrollTop).toBe(20)
  })

  it('leaves a move the list puts back itself on the next frame', () => {
    const { scroller, state } = list()
    holdReadingAnchor(scroller, { id: 'm1', top: 40 })
    state.shift = 20
    frames(1)
    // The list's own correction, which a second one here would overshoot.
    scroller.scrollTop += 20
    frames(4)
    expect(state).toMatchObject({ shift: 0, scrollTop: 20, scrolls: 1 })
  })

  it('lets go as soon as the reader scrolls', () => {
    const { scroller, state } = list()
    holdReadingAnchor(scroller, { id: 'm1', top: 40 })
    scroller.dispatchEvent(new Event('wheel'))
    state.shift = 300
    frames(4)
    expect(state.scrollTop).toBe(0)
  })
})
