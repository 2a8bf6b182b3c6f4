// From its own package: the kit's index would bring every primitive along with the app's start.
import { DirectionProvider as PrimitivesDirection } from '@radix-ui/react-direction'
import type { ReactNode } from 'react'
import { useLanguageStore } from '@/stores/language-store'

/** Gives the menus, sliders and other primitives the interface language's direction. */
export function DirectionProvider({ children }: { children: ReactNode }) {
  const direction = useLanguageStore((state) => state.direction)
  return <PrimitivesDirection dir={direction}>{children}</PrimitivesDirection>
}
