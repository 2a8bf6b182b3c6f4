import { act, render, screen } from '@testing-library/react'
import { Direction } from 'radix-ui'
import { describe, expect, it } from 'vitest'
import { useLanguageStore } from '@/stores/language-store'
import { DirectionProvider } from './direction-provider'

function ShownDirection() {
  return <span>{Direction.useDirection()}</span>
}

describe('direction for the primitives', () => {
  it('follows the interface language', () => {
    render(
      <DirectionProvider>
        <ShownDirection />
      </DirectionProvider>,
    )
    expect(screen.getByText('ltr')).toBeInTheDocument()
    act(() => useLanguageStore.getState().setLanguage('ar'))
    expect(screen.getByText('rtl')).toBeInTheDocument()
    act(() => useLanguageStore.getState().setLanguage('en'))
  })
})
