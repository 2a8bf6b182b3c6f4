export const ui = {
  loading: 'Chargement',
  create: 'Créer',
  remove: 'Retirer',
  clearAll: 'Tout effacer',
  toggleSidebar: 'Afficher ou masquer la barre latérale',
  drag: {
    instructions:
      'Pour saisir un élément ou une colonne du kanban, appuyez sur espace ou entrée.\nPendant le déplacement, utilisez les flèches pour déplacer l’élément.\nAppuyez de nouveau sur espace ou entrée pour déposer l’élément à sa nouvelle position, ou sur échap pour annuler.',
    column: {
      pickedUp: 'Colonne saisie en position {{position}} sur {{total}}',
      movedTo: 'La colonne est maintenant en position {{position}} sur {{total}}',
      droppedAt: 'Colonne déposée en position {{position}} sur {{total}}',
      cancelled: 'Déplacement annulé. La colonne a été déposée.',
    },
    item: {
      pickedUp: 'Élément saisi en position {{position}} sur {{total}}',
      movedTo: 'L’élément est maintenant en position {{position}} sur {{total}}',
      movedToColumn: 'L’élément est maintenant en position {{position}} sur {{total}} dans {{column}}',
      droppedAt: 'Élément déposé en position {{position}} sur {{total}}',
      droppedAtColumn: 'Élément déposé en position {{position}} sur {{total}} dans {{column}}',
      cancelled: 'Déplacement annulé. L’élément a été déposé.',
    },
  },
}
