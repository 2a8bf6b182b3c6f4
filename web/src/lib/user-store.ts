import {
  create,
  type Mutate,
  type StateCreator,
  type StoreApi,
  type StoreMutatorIdentifier,
  type UseBoundStore,
} from 'zustand'

const clears = new Set<() => void>()

/**
 * `create` for a store that holds one user's data. The store enters the clean-up on a change of
 * user as it is made, so no store can be left off a list and show one person's data to the next.
 * Without `clear` it goes back to the state it was made with.
 */
export function createUserStore<T>(
  clear: (store: StoreApi<T>) => void = (store) => store.setState(store.getInitialState(), true),
) {
  return <Mutators extends [StoreMutatorIdentifier, unknown][] = []>(
    initializer: StateCreator<T, [], Mutators>,
  ): UseBoundStore<Mutate<StoreApi<T>, Mutators>> => {
    const store = create<T>()(initializer)
    clears.add(() => clear(store))
    return store
  }
}

/** Empties every user store made so far (a store in a page not yet loaded holds nothing). */
export function clearUserStores(): void {
  for (const clear of clears) clear()
}
