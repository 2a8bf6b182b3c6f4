import { describe, expect, it } from 'vitest'
import { createJSONStorage, persist } from 'zustand/middleware'
import { clearUserStores, createUserStore } from './user-store'

interface Counter {
  count: number
  busy: boolean
  bump: () => void
}

describe('user stores', () => {
  it('go back to the state they were made with, actions kept, unless they bring their own clear', () => {
    const plain = createUserStore<Counter>()((set) => ({
      count: 0,
      busy: false,
      bump: () => set((state) => ({ count: state.count + 1 })),
    }))
    const keepsBusy = createUserStore<Counter>((store) => store.setState({ count: 0 }))((set) => ({
      count: 0,
      busy: false,
      bump: () => set((state) => ({ count: state.count + 1 })),
    }))
    for (const store of [plain, keepsBusy]) {
      store.getState().bump()
      store.setState({ busy: true })
    }

    clearUserStores()

    expect(plain.getState()).toMatchObject({ count: 0, busy: false })
    expect(keepsBusy.getState()).toMatchObject({ count: 0, busy: true })
    plain.getState().bump()
    expect(plain.getState().count).toBe(1)
  })

  it('empty what a persisted store wrote, not only what it holds', () => {
    const store = createUserStore<Counter>()(
      persist(
        (set) => ({ count: 0, busy: false, bump: () => set((state) => ({ count: state.count + 1 })) }),
        { name: 'user-store-test', storage: createJSONStorage(() => localStorage) },
      ),
    )
    store.getState().bump()
    expect(JSON.parse(localStorage.getItem('user-store-test') ?? '{}').state.count).toBe(1)

    clearUserStores()

    expect(JSON.parse(localStorage.getItem('user-store-test') ?? '{}').state.count).toBe(0)
  })
})
