import { render, screen } from '@testing-library/react'
import { describe, expect, it } from 'vitest'
import { CountBadge } from './count-badge'

describe('CountBadge', () => {
  it('shows the count, "99+" past 99, and nothing at 0', () => {
    const { rerender, container } = render(<CountBadge count={7} />)
    expect(screen.getByText('7')).toHaveAttribute('data-slot', 'count-badge')
    rerender(<CountBadge count={100} />)
    expect(screen.getByText('99+')).toBeInTheDocument()
    rerender(<CountBadge count={0} />)
    expect(container).toBeEmptyDOMElement()
  })
})
