import { Direction } from 'radix-ui'
import type { ReactNode } from 'react'
import { useLanguageStore } from '@/stores/language-store'

/** Gives the menus, sliders and other primitives the interface language's direction. */
export function DirectionProvider({ children }: { children: ReactNode }) {
  const direction = useLanguageStore((state) => state.direction)
  return <Direction.Provider dir={direction}>{children}</Direction.Provider>
}
