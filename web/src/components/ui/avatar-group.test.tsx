import { render, screen } from '@testing-library/react'
import { describe, expect, it } from 'vitest'
import { AvatarGroup, avatarGroupLayout, avatarGroupMask } from './avatar-group'

const people = (n: number) => Array.from({ length: n }, (_, i) => <span key={i}>P{i + 1}</span>)

describe('AvatarGroup', () => {
  it.each([
    ['five children with max 3: two avatars and "+3"', 5, 3, ['P1', 'P2', '+3']],
    ['three children with max 3: all three, no bubble', 3, 3, ['P1', 'P2', 'P3']],
    ['six members with max 5: four avatars and "+2"', 6, 5, ['P1', 'P2', 'P3', 'P4', '+2']],
    ['no max: everyone', 7, undefined, ['P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7']],
  ])('shows %s', (_name, count, max, texts) => {
    render(<AvatarGroup max={max}>{people(count)}</AvatarGroup>)
    const items = screen.getAllByText(/^(P\d|\+\d)$/)
    expect(items.map((item) => item.textContent)).toEqual(texts)
  })

  // Each item lies above the one it overlaps, so a badge on its edge is not hidden by the neighbour.
  it.each([
    [
      'sizes each item, cuts out every item but the first and lays each over the next',
      false,
      [
        ['32px', false, '3'],
        ['32px', true, '2'],
        ['32px', true, '1'],
      ],
    ],
    [
      'with reverse, cuts out every item but the last and lays each over the one before',
      true,
      [
        ['32px', true, '1'],
        ['32px', true, '2'],
        ['32px', false, '3'],
      ],
    ],
  ])('%s', (_name, reverse, expected) => {
    const { container } = render(
      <AvatarGroup size={32} reverse={reverse}>
        {people(3)}
      </AvatarGroup>,
    )
    const items = [...container.querySelectorAll<HTMLElement>('[data-slot="avatar-group-item"]')]
    expect(items.map((item) => [item.style.width, Boolean(item.style.maskImage), item.style.zIndex])).toEqual(
      expected,
    )
  })

  it('hands the hidden count to a custom bubble', () => {
    render(
      <AvatarGroup max={2} renderOverflow={(hidden) => <b key="more">{hidden} more</b>}>
        {people(4)}
      </AvatarGroup>,
    )
    expect(screen.getByText('3 more')).toBeInTheDocument()
  })

  it('counts only element children', () => {
    expect(avatarGroupLayout(2, 2)).toEqual({ shown: 2, hidden: 0 })
    render(
      <AvatarGroup max={2}>
        {'text'}
        {null}
        {people(2)}
      </AvatarGroup>,
    )
    expect(screen.queryByText(/^\+/)).toBeNull()
  })
})

describe('the overlap cut-out', () => {
  // size 40: radius 20, offset 10 + 4 = 14 px outside the item.
  it.each([
    ['horizontal', 'ltr', false, 'at -14px 50%'],
    ['horizontal', 'ltr', true, 'at 54px 50%'],
    ['horizontal', 'rtl', false, 'at 54px 50%'],
    ['horizontal', 'rtl', true, 'at -14px 50%'],
    ['vertical', 'ltr', false, 'at 50% -14px'],
    ['vertical', 'ltr', true, 'at 50% 54px'],
    ['vertical', 'rtl', false, 'at 50% 54px'],
    ['vertical', 'rtl', true, 'at 50% -14px'],
  ] as const)('%s %s, reverse %s: centred %s', (orientation, dir, reverse, centre) => {
    expect(avatarGroupMask(40, orientation, dir, reverse)).toBe(
      `radial-gradient(circle 20px ${centre}, transparent 99%, white 100%)`,
    )
  })
})
